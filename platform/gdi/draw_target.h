// Where a device context's drawing goes: the seam between the GDI calls, which every device
// context handles alike, and the kinds of device. A memory bitmap draws each operation at once; a
// window canvas records them and draws them when its pixels are needed; a printer page (a Cairo
// PDF or PostScript surface at 300 units per inch) and a metafile (writing one record per
// operation and attribute change) fit behind the same interface.
#pragma once

#include "gdi/draw_op.h"
#include "gdi/surface_ref.h"

namespace win::gdi {

// What GetDeviceCaps reports of the device: for the screen's devices (windows, memory bitmaps)
// the screen, for a printer its page.
struct DeviceCaps {
    int technology = DT_RASDISPLAY;
    int width = 0;  // device units
    int height = 0;
    int dotsPerInch = 96;
    int bitsPerPixel = 32;
};

class DrawTarget {
  public:
    virtual ~DrawTarget() = default;

    virtual void Draw(DrawOp&& op) = 0;
    // A LineTo with a solid one-pixel pen, the bulk of what is drawn (a plot's trace is hundreds
    // of them), taken without building an operation when the target can: true when done, false
    // to have it drawn as an operation.
    virtual bool ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) {
        (void)color, (void)clip, (void)from, (void)to;
        return false;
    }
    // The device's pixels with everything drawn so far in them; empty for a device without
    // readable pixels. Valid until the next drawing.
    virtual SurfaceRef Pixels() = 0;
    virtual DeviceCaps Caps() const = 0;
    // The device units there are to draw on: a bitmap's or a canvas's pixels, a page.
    virtual SIZE Extent() const = 0;
    // Whether the device is inside a call of its own (a printer's abort procedure runs), when
    // DeleteDC leaves its context alone.
    virtual bool Busy() const { return false; }
};

}  // namespace win::gdi
