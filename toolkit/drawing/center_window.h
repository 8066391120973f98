// Places a window centred over another one, never at negative screen coordinates.
#pragma once

#include "win/user.h"

namespace toolkit {

// Keeps window's size; there is no clamp at the screen's right or bottom edge.
void CenterWindow(win::HWND over, win::HWND window);

}  // namespace toolkit
