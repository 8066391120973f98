// The display a program runs on: the X server its DISPLAY names. Only tests choose the headless
// display (display/headless_display.h).
#pragma once

namespace win::display {

// Connects to the X server of $DISPLAY and makes it the display in use for the rest of the
// program. When DISPLAY is unset or its server cannot be opened it says so on the standard error
// and returns false; the program then ends with a failure status.
bool SelectBackendFromEnvironment();

// The program is about to end: what it still offers on the desktop's clipboard is handed to the
// desktop's clipboard manager, when one runs, so that a copy outlives the program. Waits at most a
// few seconds for the manager. Nothing happens without a display in use.
void HandOverClipboard();

}  // namespace win::display
