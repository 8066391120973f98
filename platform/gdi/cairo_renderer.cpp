/*
 * Carries out drawing operations on a cairo surface by one of two routes. On an image surface,
 * solid boxes, thin lines and blits write 32-bit pixels straight into memory, with a flush before
 * and a dirty mark after so that cairo's view of the surface stays in step. Other surfaces, and
 * shapes such as ellipses and wide outlines, go through cairo paths. Draw sets the clip, picks the
 * handler by kind and afterwards restores the context, so handlers may change colour, fill rule or
 * font freely. The direct route bypasses cairo's clip and therefore cuts to the operation's clip
 * and the surface itself.
 */
#include "gdi/cairo_renderer.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/pixel_format.h"
#include "gdi/pixel_lines.h"
#include "gdi/rect_math.h"
#include "gdi/resolved_font.h"
#include "text/windows1252.h"

namespace win::gdi {

namespace {

// A premultiplied pixel laid over an opaque one.
std::uint32_t Over(std::uint32_t source, std::uint32_t target) {
    // Source channels are already multiplied by alpha, so only the target is scaled; adding 127
    // rounds the division to nearest. 0x80400000 over white: red is 64 + (255 * 127 + 127) / 255 =
    // 191, green and blue are 127, giving 0xFFBF7F7F.
    const std::uint32_t alpha = source >> 24;
    std::uint32_t result = 0xFF000000u;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t top = (source >> shift) & 0xFF;
        const std::uint32_t bottom = (target >> shift) & 0xFF;
        result |= ((top + (bottom * (255 - alpha) + 127) / 255) & 0xFF) << shift;
    }
    return result;
}

constexpr double kPi = 3.14159265358979323846;

void SetColor(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}

void AddBox(cairo_t* cr, const RECT& box) {
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// Paths through pixel centres, so that a vector device draws where the pixels would be.
void AddFigure(cairo_t* cr, const std::vector<POINT>& points, bool closed) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = points[i].x + 0.5;
        const double y = points[i].y + 0.5;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    // Closing the path gives the first corner a join like the others; a line drawn back to it
    // would leave two loose ends there.
    if (closed) {
        cairo_close_path(cr);
    }
}

// The box a four-cornered figure covers when its sides run along the pixel rows and columns.
std::optional<RECT> UprightBox(const std::vector<POINT>& quad) {
    if (quad.size() != 4) {
        return std::nullopt;
    }
    // The corners may start along a row or along a column, so a quad turned by a quarter is
    // recognised too.
    const bool rowFirst = quad[0].y == quad[1].y && quad[1].x == quad[2].x &&
                          quad[2].y == quad[3].y && quad[3].x == quad[0].x;
    const bool columnFirst = quad[0].x == quad[1].x && quad[1].y == quad[2].y &&
                             quad[2].x == quad[3].x && quad[3].y == quad[0].y;
    if (!rowFirst && !columnFirst) {
        return std::nullopt;
    }
    // Corners 0 and 2 are opposite in either order, and min and max sort out the direction:
    // (10,20), (10,5), (18,5), (18,20) gives left 10, top 5, right 18, bottom 20.
    return RECT{std::min(quad[0].x, quad[2].x), std::min(quad[0].y, quad[2].y),
                std::max(quad[0].x, quad[2].x), std::max(quad[0].y, quad[2].y)};
}

// These corners are pixel edges, not centres, so they go without the half pixel that AddFigure
// adds.
void AddQuad(cairo_t* cr, const std::vector<POINT>& quad) {
    for (std::size_t i = 0; i < quad.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, quad[i].x, quad[i].y);
        } else {
            cairo_line_to(cr, quad[i].x, quad[i].y);
        }
    }
    cairo_close_path(cr);
}

// The band along the baseline from `from` to `to` pixels below it (negative: above).
void AddBaselineBand(cairo_t* cr, const DrawOp& op, double length, double from, double to) {
    const double ux = op.font->BaselineX();
    const double uy = op.font->BaselineY();
    // The baseline direction turned by a quarter, with y growing downwards: level text (1, 0)
    // gives (0, 1), while text running up the page (0, -1) gives (1, 0), which puts the underline
    // on its right.
    const double downX = -uy;
    const double downY = ux;
    const double x = op.originX;
    const double y = op.originY;
    cairo_move_to(cr, x + from * downX, y + from * downY);
    cairo_line_to(cr, x + length * ux + from * downX, y + length * uy + from * downY);
    cairo_line_to(cr, x + length * ux + to * downX, y + length * uy + to * downY);
    cairo_line_to(cr, x + to * downX, y + to * downY);
    cairo_close_path(cr);
}

std::uint32_t PatternPixel(const PaintSpec& paint, LONG x, LONG y) {
    if (paint.kind == PaintSpec::Kind::Solid) {
        return PixelOf(paint.color);
    }
    // Operations that ignore the pattern still pass through here, so a paint with no tile yields
    // plain black instead of failing.
    if (paint.kind != PaintSpec::Kind::Pattern || !paint.pattern) {
        return PixelOf(0);
    }
    const int width = paint.pattern.Width();
    const int height = paint.pattern.Height();
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again: x = -3 with origin 0 and a tile 8 wide gives -3, then 5. The wide
    // type keeps the subtraction from overflowing.
    const long long column =
        ((x - static_cast<long long>(paint.patternOrigin.x)) % width + width) % width;
    const long long row =
        ((y - static_cast<long long>(paint.patternOrigin.y)) % height + height) % height;
    // The tile is read as 32-bit pixels; its stride is in bytes, hence the division by 4 below.
    const auto* data = reinterpret_cast<const std::uint32_t*>(paint.pattern.Data());
    return data[row * (paint.pattern.Stride() / 4) + column];
}

// Works on whole 32-bit values, so the top byte changes as well: 0xFF123456 inverted is
// 0x00EDCBA9. BlitPixels discards that byte and sets it to opaque. A code not listed leaves the
// destination as it was.
std::uint32_t Combine(DWORD rop, std::uint32_t source, std::uint32_t pattern,
                      std::uint32_t destination) {
    switch (rop) {
        case SRCCOPY:
            return source;
        case NOTSRCCOPY:
            return ~source;
        case SRCAND:
            return source & destination;
        case SRCPAINT:
            return source | destination;
        case SRCINVERT:
            return source ^ destination;
        case PATCOPY:
            return pattern;
        case PATINVERT:
            return pattern ^ destination;
        case DSTINVERT:
            return ~destination;
        case BLACKNESS:
            return 0;
        case WHITENESS:
            return 0xFFFFFF;
        default:
            return destination;
    }
}

}  // namespace

// cr and isImage are made from the surface member, since target has been moved from by then;
// surface therefore has to be declared before them in the class.
CairoRenderer::CairoRenderer(SurfaceRef target, double unitsToSurface)
    : surface(std::move(target)),
      cr(cairo_create(surface.get())),
      isImage(cairo_surface_get_type(surface.get()) == CAIRO_SURFACE_TYPE_IMAGE) {
    // Without antialiasing a path colours whole pixels only, so its edges hold no blended shades
    // and match the pixels written directly.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (unitsToSurface != 1.0) {
        cairo_scale(cr, unitsToSurface, unitsToSurface);
    }
}

CairoRenderer::~CairoRenderer() {
    // The flush completes pending drawing in the surface, which others may hold references to and
    // go on using after the renderer is gone.
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
}

void CairoRenderer::Draw(const DrawOp& op) {
    if (IsEmpty(op.clip)) {
        return;
    }
    // The direct fill needs no cairo clip, so it is tried before the cost of setting one up.
    if (op.kind == OpKind::FillRect && SolidPixels(op.box, op.clip, op.paint)) {
        return;
    }
    // A cairo clip can only shrink; without the save and restore around it, the next operation
    // would be confined to this one's clip too.
    cairo_save(cr);
    AddBox(cr, op.clip);
    cairo_clip(cr);
    cairo_new_path(cr);
    switch (op.kind) {
        case OpKind::FillRect:
            FillRect(op);
            break;
        case OpKind::Rectangle:
            Rectangle(op);
            break;
        case OpKind::Ellipse:
            Ellipse(op);
            break;
        case OpKind::Polygon:
            Polygon(op);
            break;
        case OpKind::Polyline:
            Polyline(op);
            break;
        case OpKind::Text:
            Text(op);
            break;
        case OpKind::Blit:
            Blit(op);
            break;
    }
    cairo_restore(cr);
}

void CairoRenderer::SetPaint(const PaintSpec& paint) {
    if (paint.kind != PaintSpec::Kind::Pattern || !paint.pattern) {
        SetColor(cr, paint.color);
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(paint.pattern.get());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t toTile;
    // A pattern matrix leads from drawing coordinates to tile coordinates, hence the minus signs:
    // with the origin at (3, 2), the point (3, 2) reads the tile's (0, 0), as in PatternPixel.
    cairo_matrix_init_translate(&toTile, -paint.patternOrigin.x, -paint.patternOrigin.y);
    cairo_pattern_set_matrix(pattern, &toTile);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so this one is released here.
    cairo_pattern_destroy(pattern);
}

void CairoRenderer::FillBox(const RECT& box, const PaintSpec& paint) {
    if (IsEmpty(box) || !paint.Paints()) {
        return;
    }
    AddBox(cr, box);
    SetPaint(paint);
    cairo_fill(cr);
}

// A solid fill of whole pixels on an image is the colour's pixel in each of them: set here
// directly, it costs a fraction of a path filled through the clip. False where it does not apply.
bool CairoRenderer::SolidPixels(const RECT& box, const RECT& clip, const PaintSpec& paint) {
    if (!isImage || paint.kind != PaintSpec::Kind::Solid) {
        return false;
    }
    // Writes through the pointer have no bounds check of their own; cutting to the surface keeps
    // them inside its memory.
    const RECT area = Intersect(Intersect(box, clip), {0, 0, surface.Width(), surface.Height()});
    if (IsEmpty(area)) {
        // Nothing visible to fill counts as done, so the caller does not try again with a path.
        return true;
    }
    cairo_surface_flush(surface.get());
    const std::ptrdiff_t stride = surface.Stride() / 4;
    const std::size_t width = static_cast<std::size_t>(area.right - area.left);
    std::uint32_t* const first = reinterpret_cast<std::uint32_t*>(surface.Data()) +
                                 static_cast<std::ptrdiff_t>(area.top) * stride + area.left;
    // One row set pixel by pixel, the others copied from it (a block copy is the faster loop).
    std::fill_n(first, width, PixelOf(paint.color));
    // Rows are a stride apart, which may be more than the surface's width.
    std::uint32_t* row = first + stride;
    for (LONG y = area.top + 1; y < area.bottom; ++y, row += stride) {
        std::memcpy(row, first, width * sizeof(std::uint32_t));
    }
    cairo_surface_mark_dirty_rectangle(surface.get(), area.left, area.top, area.right - area.left,
                                       area.bottom - area.top);
    return true;
}

void CairoRenderer::FillRect(const DrawOp& op) {
    FillBox(op.box, op.paint);
}

void CairoRenderer::Rectangle(const DrawOp& op) {
    const RECT& box = op.box;
    // Without a pen the fill stops one pixel short at the right and bottom: a box from 0 to 10
    // fills columns 0 to 8.
    if (op.pen.IsNull()) {
        FillBox({box.left, box.top, box.right - 1, box.bottom - 1}, op.paint);
        return;
    }
    // The interior goes first, so that a wide outline reaching inwards covers its edge.
    FillBox({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, op.paint);
    // The ring below can only be solid; a broken outline has to be drawn as a line.
    if (op.pen.IsThin() && !op.pen.IsSolid()) {
        ThinFigure(op,
                   {{box.left, box.top},
                    {box.right - 1, box.top},
                    {box.right - 1, box.bottom - 1},
                    {box.left, box.bottom - 1}},
                   true);
        return;
    }
    // The outline as a ring of whole pixels, centred on the one-pixel outline (inside the box
    // for PS_INSIDEFRAME).
    const LONG width = std::max(op.pen.width, 1);
    // For width 3 and a box from 10 to 20, before is 1, outer runs from 9 to 21 and inner from 12
    // to 18: columns 9 to 11 and 18 to 20 are painted, centred on columns 10 and 19.
    const LONG before = op.pen.style == PS_INSIDEFRAME ? 0 : width / 2;
    const RECT outer = op.pen.style == PS_INSIDEFRAME
                           ? box
                           : RECT{box.left - before, box.top - before,
                                  box.right - 1 - before + width, box.bottom - 1 - before + width};
    const RECT inner = Inflate(outer, -width, -width);
    // Both boxes run in the same direction, so the winding rule would fill the inner one; even-odd
    // leaves it as a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    AddBox(cr, outer);
    // When the pen is so wide that no interior remains, the outer box is filled whole; an
    // inside-out inner box would still cut a hole.
    if (!IsEmpty(inner)) {
        AddBox(cr, inner);
    }
    SetColor(cr, op.pen.color);
    cairo_fill(cr);
}

// Strokes and uses up the current path. Only thin pens are broken into dashes; a wider pen is
// drawn solid whatever its style.
void CairoRenderer::StrokePath(const PenSpec& pen, bool gapsOpaque, COLORREF gapColor) {
    cairo_set_line_width(cr, std::max(pen.width, 1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (pen.IsThin() && !pen.IsSolid()) {
        static constexpr double kDash[] = {18, 6};
        static constexpr double kDot[] = {3, 3};
        static constexpr double kDashDot[] = {9, 6, 3, 6};
        static constexpr double kDashDotDot[] = {9, 3, 3, 3, 3, 3};
        // Lengths alternate between drawn and gap. The count chosen below must match the array
        // chosen here, or cairo would read past its end or repeat only part of the pattern.
        const double* dashes = pen.style == PS_DASH      ? kDash
                               : pen.style == PS_DOT     ? kDot
                               : pen.style == PS_DASHDOT ? kDashDot
                                                         : kDashDotDot;
        const int count = pen.style == PS_DASH || pen.style == PS_DOT ? 2
                          : pen.style == PS_DASHDOT                   ? 4
                                                                      : 6;
        // The whole line is first drawn unbroken in the gap colour, keeping the path, and the
        // dashes then go over it.
        if (gapsOpaque) {
            SetColor(cr, gapColor);
            cairo_stroke_preserve(cr);
        }
        // Round caps would lengthen each dash by half the line width at both ends: with width 1, a
        // dot of 3 would grow to 4 and its gap shrink to 2.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, dashes, count, 0);
    }
    SetColor(cr, pen.color);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void CairoRenderer::Ellipse(const DrawOp& op) {
    const RECT& box = op.box;
    // The radii reach from the first pixel's centre to the last one's: a box from 0 to 11 has
    // radius 5 around 5.5, so the outline runs from 0.5 to 10.5.
    const double radiusX = (box.right - box.left - 1) / 2.0;
    const double radiusY = (box.bottom - box.top - 1) / 2.0;
    // A box one pixel wide or high has a zero radius, and scaling by zero would put the context in
    // error. It is filled in the pen's colour instead.
    if (radiusX <= 0 || radiusY <= 0) {
        if (!op.pen.IsNull()) {
            PaintSpec penPaint{PaintSpec::Kind::Solid, op.pen.color, {}, {}};
            FillBox(box, penPaint);
        }
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
    cairo_scale(cr, radiusX, radiusY);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The scale is dropped before stroking, or the pen would be stretched along with the circle;
    // the path already made keeps its shape.
    cairo_restore(cr);
    if (op.paint.Paints()) {
        SetPaint(op.paint);
        cairo_fill_preserve(cr);
    }
    if (op.pen.IsNull()) {
        // The path survives both the preserving fill and cairo_restore. Left here, it would join
        // the next operation's clip box and widen that clip.
        cairo_new_path(cr);
        return;
    }
    StrokePath(op.pen, op.backOpaque, op.backColor);
}

void CairoRenderer::Polygon(const DrawOp& op) {
    if (op.points.size() < 2) {
        return;
    }
    if (op.paint.Paints()) {
        cairo_set_fill_rule(
            cr, op.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        AddFigure(cr, op.points, true);
        SetPaint(op.paint);
        cairo_fill(cr);
    }
    if (!op.pen.IsNull()) {
        // Drawn after the fill so that the outline stays on top, and closed so that the last point
        // connects to the first.
        ThinFigure(op, op.points, true);
    }
}

void CairoRenderer::Polyline(const DrawOp& op) {
    if (!op.pen.IsNull()) {
        ThinFigure(op, op.points, false);
    }
}

// The outline of a figure: pixel by pixel for one-pixel pens on an image, as a path otherwise.
void CairoRenderer::ThinFigure(const DrawOp& op, const std::vector<POINT>& points, bool closed) {
    if (!isImage || !op.pen.IsThin()) {
        AddFigure(cr, points, closed);
        StrokePath(op.pen, op.backOpaque, op.backColor);
        return;
    }
    cairo_surface_flush(surface.get());
    // PixelLines gets the clip already cut to the surface, the row length counted in pixels.
    PixelPlane plane{reinterpret_cast<std::uint32_t*>(surface.Data()), surface.Stride() / 4,
                     Intersect(op.clip, {0, 0, surface.Width(), surface.Height()})};
    PixelLines lines(plane, op.pen.style, PixelOf(op.pen.color), op.backOpaque,
                     PixelOf(op.backColor));
    lines.Figure(points, closed);
    cairo_surface_mark_dirty(surface.get());
}

// Draws one piece of a line without Draw's save, clip and dispatch. False means that nothing was
// drawn, because the surface has no pixels to write to directly.
bool CairoRenderer::ThinSolidSegment(COLORREF color, const RECT& clip, POINT from, POINT to) {
    if (!isImage) {
        return false;
    }
    cairo_surface_flush(surface.get());
    PixelPlane plane{reinterpret_cast<std::uint32_t*>(surface.Data()), surface.Stride() / 4,
                     Intersect(clip, {0, 0, surface.Width(), surface.Height()})};
    PixelLines(plane, PS_SOLID, PixelOf(color), false, 0).Segment(from, to);
    cairo_surface_mark_dirty(surface.get());
    return true;
}

void CairoRenderer::TextBackground(const DrawOp& op) {
    if (!op.backOpaque || op.points.size() != 4) {
        return;
    }
    // Level or quarter-turned text on an image takes the direct fill; a slanted quad or another
    // kind of surface falls through to a path.
    const std::optional<RECT> upright = UprightBox(op.points);
    if (upright &&
        SolidPixels(*upright, op.clip, {PaintSpec::Kind::Solid, op.backColor, {}, {}})) {
        return;
    }
    AddQuad(cr, op.points);
    SetColor(cr, op.backColor);
    cairo_fill(cr);
}

void CairoRenderer::Text(const DrawOp& op) {
    if (!op.font) {
        return;
    }
    // The background goes first, as it would otherwise cover the glyphs.
    TextBackground(op);
    std::vector<cairo_glyph_t> glyphs;
    op.font->LayOut(op.text.data(), op.text.size(), op.originX, op.originY, glyphs);
    cairo_set_scaled_font(cr, op.font->DrawingFont());
    // Set after the background, which may have changed the source colour; the lines under and
    // through the text use this colour too.
    SetColor(cr, op.textColor);
    ShowGlyphs(op, glyphs);
    const TEXTMETRICA& metrics = op.font->Metrics();
    if (metrics.tmUnderlined == 0 && metrics.tmStruckOut == 0) {
        return;
    }
    const double length = op.font->TextWidth(op.text.data(), op.text.size());
    const double thickness = op.font->LineThickness();
    if (metrics.tmUnderlined != 0) {
        AddBaselineBand(cr, op, length, op.font->UnderlineOffset(),
                        op.font->UnderlineOffset() + thickness);
    }
    if (metrics.tmStruckOut != 0) {
        AddBaselineBand(cr, op, length, op.font->StrikeOutOffset(),
                        op.font->StrikeOutOffset() + thickness);
    }
    // Both bands are gathered into one path and filled together.
    cairo_fill(cr);
}

// On a document each byte's glyph is tied to its character, so that the text can be searched,
// copied and extracted; on pixels only the glyphs count. A zero byte is no character of a UTF-8
// text: such a text goes as glyphs alone, rather than put the context in error.
void CairoRenderer::ShowGlyphs(const DrawOp& op, const std::vector<cairo_glyph_t>& glyphs) {
    if (isImage || cairo_surface_has_show_text_glyphs(surface.get()) == 0 ||
        op.text.find('\0') != std::string::npos) {
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        return;
    }
    std::string utf8;
    std::vector<cairo_text_cluster_t> clusters;
    clusters.reserve(op.text.size());
    for (const char byte : op.text) {
        // The cluster records how many UTF-8 bytes this character took, with one glyph each: "A"
        // takes 1, "é" 2 and the euro sign 3. This relies on LayOut giving one glyph per byte, in
        // order; cairo refuses clusters that do not add up to the whole text and all glyphs.
        const std::size_t before = utf8.size();
        text::Append1252AsUtf8(std::string_view(&byte, 1), utf8);
        clusters.push_back({static_cast<int>(utf8.size() - before), 1});
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
}

void CairoRenderer::Blit(const DrawOp& op) {
    if (isImage) {
        BlitPixels(op);
        return;
    }
    // A vector device takes plain copies and fills; the bitwise operations need pixels.
    const RECT& box = op.box;
    if ((op.rop == SRCCOPY) && op.source) {
        const double scaleX = (box.right - box.left) / static_cast<double>(op.source.Width());
        const double scaleY = (box.bottom - box.top) / static_cast<double>(op.source.Height());
        // The box enters the path before the transformation, which from then on affects only the
        // source picture.
        AddBox(cr, box);
        // Mirroring starts from the far edge and runs backwards: with a box from 100 to 140 and a
        // source 20 wide, the scale is -2 from 140, so source column 0 covers 138 to 140 and the
        // last one 100 to 102.
        cairo_translate(cr, op.mirrorX ? box.right : box.left, op.mirrorY ? box.bottom : box.top);
        cairo_scale(cr, op.mirrorX ? -scaleX : scaleX, op.mirrorY ? -scaleY : scaleY);
        cairo_set_source_surface(cr, op.source.get(), 0, 0);
        // The filter belongs to the source pattern just set, so it has to follow that call.
        // Nearest keeps enlarged pixels as hard blocks.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_fill(cr);
    } else if (op.rop == PATCOPY) {
        FillBox(box, op.paint);
    } else if (op.rop == BLACKNESS || op.rop == WHITENESS) {
        FillBox(box, {PaintSpec::Kind::Solid,
                      op.rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255),
                      {},
                      {}});
    }
}

void CairoRenderer::BlitPixels(const DrawOp& op) {
    const RECT& box = op.box;
    // Only the visible part is visited, but positions below are still measured from the whole box,
    // so clipping never shifts or rescales the picture.
    const RECT area = Intersect(Intersect(box, op.clip), {0, 0, surface.Width(), surface.Height()});
    if (IsEmpty(area)) {
        return;
    }
    cairo_surface_flush(surface.get());
    auto* target = reinterpret_cast<std::uint32_t*>(surface.Data());
    const int targetRow = surface.Stride() / 4;
    const auto* source =
        op.source ? reinterpret_cast<const std::uint32_t*>(op.source.Data()) : nullptr;
    const int sourceRow = op.source.Stride() / 4;
    const long long width = box.right - box.left;
    const long long height = box.bottom - box.top;
    const long long sourceWidth = op.source.Width();
    const long long sourceHeight = op.source.Height();
    for (LONG y = area.top; y < area.bottom; ++y) {
        long long v = y - box.top;
        v = op.mirrorY ? height - 1 - v : v;
        // Each target row takes its nearest source row, rounding down: 3 rows stretched over 6 are
        // read as 0, 0, 1, 1, 2, 2, and mirrored as 2, 2, 1, 1, 0, 0. The height is not zero here,
        // since an empty box has already returned.
        const long long sourceY = v * sourceHeight / height;
        for (LONG x = area.left; x < area.right; ++x) {
            std::uint32_t sourcePixel = 0;
            if (source != nullptr) {
                long long u = x - box.left;
                u = op.mirrorX ? width - 1 - u : u;
                sourcePixel = source[sourceY * sourceRow + u * sourceWidth / width];
            }
            std::uint32_t& pixel = target[static_cast<std::ptrdiff_t>(y) * targetRow + x];
            // The old pixel is read as the destination before being overwritten. Both branches
            // leave the result opaque: Over sets the top byte itself, and the other masks it off
            // and puts 0xFF there.
            pixel = op.blend ? Over(sourcePixel, pixel)
                             : 0xFF000000u | (Combine(op.rop, sourcePixel,
                                                      PatternPixel(op.paint, x, y), pixel) &
                                              0x00FFFFFFu);
        }
    }
    cairo_surface_mark_dirty(surface.get());
}

}  // namespace win::gdi
