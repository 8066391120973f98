// The display a program runs on: the X server its DISPLAY names. Programs reach these through
// win/startup.h (SelectDisplayFromEnvironment, HandOverClipboard); only tests choose the headless
// display (display/headless_display.h).
#pragma once

namespace win::display {

bool SelectBackendFromEnvironment();
void HandOverClipboard();

}  // namespace win::display
