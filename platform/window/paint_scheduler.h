// Update regions across windows: invalidation (which reaches into the children, since a parent's
// paint covers theirs), and which window WM_PAINT goes to next.
#pragma once

#include "win/user.h"

namespace win::window {

// Adds rect (client coordinates; null: the whole client area) to the window's update region and
// to the overlapped parts of its visible children.
void InvalidateClient(HWND window, const RECT* rect, bool erase);
void ValidateClient(HWND window, const RECT* rect);
// The first visible window with an update region that the filter takes (the window itself, or
// any for null): top-level windows front to back, each before its children.
HWND NextWindowToPaint(HWND filter);

}  // namespace win::window
