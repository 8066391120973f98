// The caption under the icon of a minimised top-level window, drawn by the platform where no
// window manager shows minimised windows: a small window of its own that never takes the
// activation, centred under the icon on one line. A click on it activates the icon, a double
// click restores it.
#pragma once

#include "win/user.h"

namespace win::window {

// Brings the title of the top-level window in line with it: shown under the icon while the
// window is minimised and visible (and the desktop draws no icons of its own), gone otherwise.
void UpdateIconTitle(HWND window);

}  // namespace win::window
