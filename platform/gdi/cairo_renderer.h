// Draws operations onto one Cairo surface. On image surfaces the platform's pixel rules hold
// exactly: fills cover whole pixels, one-pixel lines are set pixel by pixel, raster operations
// combine the pixels bit by bit. On vector surfaces (printing) the same shapes become paths, and
// texts carry their characters, so that a reader of the document finds them.
#pragma once

#include <cairo.h>

#include "gdi/draw_op.h"
#include "gdi/surface_ref.h"

namespace win::gdi {

class CairoRenderer {
  public:
    // unitsToSurface: the size of one device unit in the surface's units (a printer page's
    // points per dot); 1 for images.
    explicit CairoRenderer(SurfaceRef surface, double unitsToSurface = 1.0);
    ~CairoRenderer();

    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    void Draw(const DrawOp& op);
    // The segment of a solid one-pixel polyline, exactly as Draw sets it; false on a surface
    // that is not an image.
    bool ThinSolidSegment(COLORREF color, const RECT& clip, POINT from, POINT to);

  private:
    void FillRect(const DrawOp& op);
    void Rectangle(const DrawOp& op);
    void Ellipse(const DrawOp& op);
    void Polygon(const DrawOp& op);
    void Polyline(const DrawOp& op);
    void Text(const DrawOp& op);
    void TextBackground(const DrawOp& op);
    void ShowGlyphs(const DrawOp& op, const std::vector<cairo_glyph_t>& glyphs);
    void Blit(const DrawOp& op);

    void SetPaint(const PaintSpec& paint);
    void FillBox(const RECT& box, const PaintSpec& paint);
    bool SolidPixels(const RECT& box, const RECT& clip, const PaintSpec& paint);
    void StrokePath(const PenSpec& pen, bool gapsOpaque, COLORREF gapColor);
    void ThinFigure(const DrawOp& op, const std::vector<POINT>& points, bool closed);
    void BlitPixels(const DrawOp& op);

    SurfaceRef surface;
    cairo_t* cr;
    bool isImage;
};

}  // namespace win::gdi
