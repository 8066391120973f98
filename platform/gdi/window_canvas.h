// The backing picture of one top-level window.
//
// Painting must be cheap: a catch-up can repaint the same windows tens of thousands of times
// before anything is shown. So a device context opened on a canvas does not rasterise; it
// records what it draws into the canvas's display list, and the list is rasterised only when
// someone needs the pixels (presenting the window, a screenshot, GetPixel, a BitBlt from the
// window). An opaque fill that covers earlier drawing (a paint that erases its whole client area
// first) drops what it covers from the list, so the list stays short over any number of paints.
// The pixels come out exactly as if every call had been drawn straight onto a memory bitmap.
//
// Contract for the window manager:
// - One canvas per top-level window, sized to the whole window (non-client area included). The
//   canvas starts white.
// - OpenDC(origin, clip) hands out a device context for BeginPaint or GetDC of the window or of
//   any of its child windows: logical (0, 0) of the context is canvas pixel `origin` (the
//   window's client origin within the top-level window), and nothing is drawn outside `clip`,
//   given in canvas pixels (the window's visible client area, or the paint's update rectangle).
//   The context starts with the default objects and attributes (BLACK_PEN, WHITE_BRUSH,
//   SYSTEM_FONT, black text on white, OPAQUE, TA_LEFT | TA_TOP, position (0, 0)), like any new
//   device context. Several contexts may be open at once.
// - CloseDC(dc) ends such a context (EndPaint, ReleaseDC); its handle goes stale. Objects still
//   selected into it are simply released. Closing a handle the canvas did not open does nothing.
// - Resize keeps the pixels that stay inside, fills new area white, and leaves open contexts
//   usable (their clips are cut to the new size).
// - Pixels() rasterises what was recorded and returns the canvas image: CAIRO_FORMAT_RGB24,
//   Width() x Height(), owned by the canvas, valid until the next Resize or the canvas's end.
//   Drawing after the call does not change the returned image until Pixels() is called again.
// - TakeDrawnAreas() answers the parts of the canvas drawn on since it was last asked (a few
//   rectangles holding everything recorded, canvas pixels; none when nothing was): what the
//   screen must be shown again.
// - Destroying the canvas ends every context still open on it.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "win/base.h"

namespace win::gdi {

class WindowCanvas {
  public:
    WindowCanvas(int width, int height);
    ~WindowCanvas();

    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    void Resize(int width, int height);
    int Width() const;
    int Height() const;

    HDC OpenDC(POINT originInCanvas, const RECT& clipInCanvas);
    void CloseDC(HDC dc);

    cairo_surface_t* Pixels();
    std::vector<RECT> TakeDrawnAreas();
    // The colour of canvas pixel (x, y); false outside the canvas.
    bool ReadPixel(int x, int y, COLORREF* color);
    bool SavePng(const char* path);

  private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace win::gdi
