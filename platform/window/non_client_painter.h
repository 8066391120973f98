// Drawing the non-client area the platform owns, in the Windows 95 look, at the places
// non_client_layout.h gives: a raised sizing or dialog frame (a black line for a plain border),
// client and static edges, the caption in the active or inactive colours with its bold text, the
// system-menu box, the minimise, maximise and close boxes (greyed when the system menu greys their
// command), the menu bar and the scroll-bar troughs. A minimised window has no frame: it paints
// its icon itself.
#pragma once

#include "win/user.h"
#include "window/window_object.h"

namespace win::window {

// WM_NCPAINT's default.
void PaintNonClient(HWND window);
// Draws the frame again now when the window is visible and has one.
void RedrawFrame(HWND window);
bool HasNonClientArea(const WindowObject& window);

}  // namespace win::window
