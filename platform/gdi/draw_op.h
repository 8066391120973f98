// One drawing operation in device pixels, with everything it needs resolved: the pen, the brush,
// the colours, the font and the clip it was drawn with. Device contexts turn GDI calls into these;
// a target either draws them at once (a memory bitmap) or records them (a window canvas) and
// draws them later. Both go through the same renderer, so the pixels are the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/surface_ref.h"
#include "win/gdi.h"

namespace win::gdi {

class ResolvedFont;

struct PenSpec {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;

    bool IsNull() const { return style == PS_NULL; }
    // One pixel wide: drawn pixel by pixel, with the dash styles.
    bool IsThin() const { return width <= 1; }
    bool IsSolid() const { return style == PS_SOLID || style == PS_INSIDEFRAME || !IsThin(); }
};

struct PaintSpec {
    enum class Kind : std::uint8_t { None, Solid, Pattern };
    Kind kind = Kind::None;
    COLORREF color = 0;
    SurfaceRef pattern;     // Kind::Pattern: the tile
    POINT patternOrigin{};  // device pixel where the tile's top-left pixel lies

    bool Paints() const { return kind != Kind::None; }
};

enum class OpKind : std::uint8_t {
    FillRect,   // box with paint
    Rectangle,  // box: outline with pen, inside with paint
    Ellipse,    // inscribed in box
    Polygon,    // points, closed, inside with paint by fillMode
    Polyline,   // points; each segment leaves out its last pixel
    Text,       // text at the baseline origin; points: the background quadrilateral
    Blit,       // raster operation over box with source and/or paint
};

struct DrawOp {
    OpKind kind = OpKind::FillRect;
    RECT clip{};  // nothing outside is touched
    RECT box{};
    PenSpec pen;
    PaintSpec paint;
    COLORREF backColor = 0xFFFFFF;  // gaps of dashed pens and text backgrounds, when opaque
    bool backOpaque = false;
    int fillMode = ALTERNATE;
    std::vector<POINT> points;

    std::string text;
    std::shared_ptr<const ResolvedFont> font;
    double originX = 0;
    double originY = 0;
    COLORREF textColor = 0;

    SurfaceRef source;  // Blit: the source pixels, stretched over box
    bool mirrorX = false;
    bool mirrorY = false;
    DWORD rop = SRCCOPY;
    bool blend = false;  // the source's own alpha lays it over what is there (icons)
};

// The pixels the operation may touch, within its clip.
RECT BoundsOf(const DrawOp& op);

// The pixels the operation certainly paints over with opaque colour, so that earlier drawing
// there no longer shows; empty when it covers nothing for sure.
RECT OpaqueCoverOf(const DrawOp& op);

}  // namespace win::gdi
