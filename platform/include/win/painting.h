// Painting a window: the paint cycle, device contexts on windows, the update region, 3D
// edges and the focus rectangle.
#pragma once

#include "win/base.h"

namespace win {

// ---- 3D edges and the focus rectangle ----

constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;  // fills the inside with the face colour
constexpr UINT BF_ADJUST = 0x2000;  // shrinks rect to what the edge leaves inside

// The Windows 95 edges in the system colours: an outer and an inner one-pixel line, raised
// (light top and left) or sunken (dark top and left).
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
// The dotted focus rectangle just inside rect. It inverts the pixels, so drawing it twice
// takes it away.
BOOL DrawFocusRect(HDC dc, LPCRECT rect);

// ---- Painting ----

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // the background still needs erasing (WM_ERASEBKGND returned 0)
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Validates the update region, erases the background with WM_ERASEBKGND when asked to, and hands
// out a context clipped to the update rectangle (rcPaint, client coordinates).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A context on the client area (null window: the screen), and one on the whole window.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// The brush of a system colour; the platform owns it.
HBRUSH GetSysColorBrush(int index);

// The whole client area when rect is null.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND window, LPCRECT rect);
// Sends WM_PAINT at once when the window has an update region.
BOOL UpdateWindow(HWND window);
// The bounding rectangle of the update region in client coordinates; FALSE when it is empty.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);

}  // namespace win
