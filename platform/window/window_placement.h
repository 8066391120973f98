// Moving, sizing, restacking, showing and hiding windows, and the minimised and maximised states.
#pragma once

#include "win/user.h"

namespace win::window {

// Flags the platform adds to WM_WINDOWPOSCHANGED when the client origin or size stayed the same,
// so that the default processing sends WM_MOVE and WM_SIZE only for what changed.
constexpr UINT kNoClientMove = 0x0800;
constexpr UINT kNoClientSize = 0x1000;

// SetWindowPos: WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, the change, the repaint it needs,
// WM_WINDOWPOSCHANGED.
bool PlaceWindow(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The limits a window starts from before WM_GETMINMAXINFO adjusts them.
MINMAXINFO DefaultMinMaxInfo(HWND window);
// WM_SIZE's kind for the window's state.
WPARAM SizeKindOf(HWND window);

}  // namespace win::window
