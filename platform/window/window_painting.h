// Device contexts on windows. Every top-level window has a canvas (gdi/window_canvas.h) the size
// of the whole window; a window's context draws into its top-level window's canvas at the
// window's client origin, clipped to the part of its client area its ancestors leave visible
// (and, for BeginPaint, to the update rectangle).
#pragma once

#include "gdi/window_canvas.h"
#include "win/user.h"

namespace win::window {

// The canvas a window paints into (its top-level window's); null for a dead window.
gdi::WindowCanvas* CanvasOf(HWND window);
// The canvas pixel of the window's client point (0, 0).
POINT ClientOriginInCanvas(HWND window);
// Gives a new top-level window its canvas, and keeps it the window's size.
void FitCanvas(HWND topLevel);
// Whether a context of BeginPaint, GetDC or GetWindowDC is open on the top-level window's canvas.
bool HasOpenContexts(HWND topLevel);
// Inverts a rectangle of the window's client area (within what is visible of it) straight on the
// canvas, outside every open context: the caret's blink.
void InvertClientRect(HWND window, const RECT& rect);
// A top-level window and its canvas are going: the contexts open on it end.
void ForgetContextsOf(HWND topLevel);

}  // namespace win::window
