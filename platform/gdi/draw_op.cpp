/*
 * Works out two rectangles for one drawing operation. BoundsOf gives the outer one, which may be
 * larger than what is really drawn. OpaqueCoverOf gives the inner one, which must never be larger
 * than what is painted over, so a doubtful case yields an empty rectangle. Both are half-open, as
 * RECTs are, and are cut to the operation's clip last.
 */
#include "gdi/draw_op.h"

#include <algorithm>

#include "gdi/rect_math.h"

namespace win::gdi {

namespace {

RECT PointBounds(const std::vector<POINT>& points) {
    if (points.empty()) {
        return {};
    }
    // Right and bottom lie one past the pixel, so a single point (3, 4) gives {3, 4, 4, 5} and not
    // an empty box.
    RECT bounds{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const POINT& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x + 1);
        bounds.bottom = std::max(bounds.bottom, point.y + 1);
    }
    return bounds;
}

LONG PenReach(const PenSpec& pen) {
    // Half the pen lies on either side of the path; the extra pixel takes up the rounding. Width 5
    // reaches 3.
    return pen.IsNull() ? 0 : pen.width / 2 + 1;
}

bool CopiesOpaquePixels(const DrawOp& op) {
    switch (op.rop) {
        case SRCCOPY:
        case NOTSRCCOPY:
            // A source with an alpha channel may let earlier drawing through, so RGB24 is
            // required.
            return op.source &&
                   cairo_image_surface_get_format(op.source.get()) == CAIRO_FORMAT_RGB24;
        case PATCOPY:
            return op.paint.Paints();
        case BLACKNESS:
        case WHITENESS:
            return true;
        default:
            return false;
    }
}

RECT RectangleCover(const DrawOp& op) {
    const RECT& box = op.box;
    if (!op.paint.Paints()) {
        return {};
    }
    if (op.pen.IsNull()) {
        // Without an outline the inside stops one pixel short: a box from 0 to 10 is covered from
        // 0 to 9.
        return {box.left, box.top, box.right - 1, box.bottom - 1};
    }
    if (op.pen.IsSolid()) {
        return box;
    }
    // A dashed outline can leave gaps, so the border pixels are not counted.
    return {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
}

}  // namespace

RECT BoundsOf(const DrawOp& op) {
    RECT bounds{};
    switch (op.kind) {
        case OpKind::FillRect:
        case OpKind::Blit:
            bounds = op.box;
            break;
        case OpKind::Rectangle:
        case OpKind::Ellipse:
            bounds = Inflate(op.box, PenReach(op.pen), PenReach(op.pen));
            break;
        case OpKind::Polygon:
        case OpKind::Polyline:
            bounds = Inflate(PointBounds(op.points), PenReach(op.pen), PenReach(op.pen));
            break;
        case OpKind::Text: {
            // Glyphs may reach out of their cells (italics, accents): allow a cell's height.
            const RECT cell = PointBounds(op.points);
            const LONG reach = std::max<LONG>(cell.bottom - cell.top, 8);
            bounds = Inflate(cell, reach, reach);
            break;
        }
    }
    return Intersect(bounds, op.clip);
}

RECT OpaqueCoverOf(const DrawOp& op) {
    switch (op.kind) {
        case OpKind::FillRect:
            return op.paint.Paints() ? Intersect(op.box, op.clip) : RECT{};
        case OpKind::Rectangle:
            return Intersect(RectangleCover(op), op.clip);
        case OpKind::Blit:
            return CopiesOpaquePixels(op) ? Intersect(op.box, op.clip) : RECT{};
        default:
            return {};
    }
}

}  // namespace win::gdi
