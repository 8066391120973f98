// Lines, shapes, fills, pixels and bitmap transfers.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gdi/bitmap_pixels.h"
#include "gdi/device_context.h"
#include "gdi/gdi_object.h"
#include "gdi/pixel_format.h"
#include "gdi/rect_math.h"

namespace win {

using gdi::DeviceContext;
using gdi::DrawOp;
using gdi::FindDC;
using gdi::OpKind;

namespace {

// Sources larger than this are refused rather than copied.
constexpr long long kMaxSourcePixels = 16384LL * 16384LL;

std::vector<POINT> DevicePoints(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<POINT> device(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        device[static_cast<std::size_t>(i)] = dc.ToDevice(points[i].x, points[i].y);
    }
    return device;
}

// Fewer than two points fail, in a recording too. The current position is neither read nor moved,
// unlike in LineTo.
BOOL DrawFigure(HDC dc, const POINT* points, int count, OpKind kind) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr || points == nullptr || count < 2) {
        return FALSE;
    }
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        return recorder->Figure(kind, {points, static_cast<std::size_t>(count)}) ? TRUE : FALSE;
    }
    DrawOp op = context->NewOp(kind);
    op.pen = context->Pen();
    // Only a polygon has an inside, so a polyline gets neither the brush nor the fill mode here.
    if (kind == OpKind::Polygon) {
        op.paint = context->Paint(context->State().brush);
        op.fillMode = context->State().polyFillMode;
    }
    op.points = DevicePoints(*context, points, count);
    context->Draw(std::move(op));
    return TRUE;
}

BOOL DrawBoxed(HDC dc, int left, int top, int right, int bottom, OpKind kind) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    // The recorder takes the four corners as the caller gave them, before the test for emptiness,
    // so an empty box reaches it as well.
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        recorder->Shape(kind, {left, top, right, bottom});
        return TRUE;
    }
    const RECT box = gdi::Normalised(left, top, right, bottom);
    if (gdi::IsEmpty(box)) {
        return TRUE;
    }
    DrawOp op = context->NewOp(kind);
    op.box = context->ToDevice(box);
    op.pen = context->Pen();
    op.paint = context->Paint(context->State().brush);
    context->Draw(std::move(op));
    return TRUE;
}

// Takes logical units and maps them itself; a caller that passed device coordinates would have the
// mapping applied twice.
void Fill(DeviceContext& dc, const RECT& logical, const gdi::PaintSpec& paint) {
    if (gdi::IsEmpty(logical)) {
        return;
    }
    DrawOp op = dc.NewOp(OpKind::FillRect);
    op.box = dc.ToDevice(logical);
    op.paint = paint;
    dc.Draw(std::move(op));
}

// Fills with a brush. A recording has no such call: the brush is selected for a PatBlt and the
// context's own brush selected back, which replays the same on any device.
void FillWithBrush(HDC dc, DeviceContext& context, const RECT& rect, HBRUSH brush) {
    if (context.Recorder() == nullptr) {
        Fill(context, rect, context.Paint(reinterpret_cast<HGDIOBJ>(brush)));
        return;
    }
    if (gdi::IsEmpty(rect)) {
        return;
    }
    // PatBlt takes no brush argument, so the selection has to come first and the restore last, or
    // later shapes would be painted with this brush.
    const HGDIOBJ previous = SelectObject(dc, brush);
    PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
    SelectObject(dc, previous);
}

// Transfer asks this to decide whether it needs a source context, and PatBlt to refuse these codes
// outright.
bool UsesSource(DWORD rop) {
    return rop == SRCCOPY || rop == NOTSRCCOPY || rop == SRCAND || rop == SRCPAINT ||
           rop == SRCINVERT;
}

// Transfer fails on a code outside this set before a zero size can count as success.
bool KnownRop(DWORD rop) {
    return UsesSource(rop) || rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT ||
           rop == BLACKNESS || rop == WHITENESS;
}

// A copy of the source's pixels in the rectangle (device pixels of the source); what lies
// outside the source comes out black. The copy keeps a recorded transfer independent of later
// drawing on the source, and makes a transfer within one device safe.
gdi::SurfaceRef Snapshot(DeviceContext& source, const RECT& rect) {
    // Kept in 64 bits for the area test below: 65536 by 65536 gives 4294967296, more than 32 bits
    // hold, and has to compare as larger than the limit of 268435456.
    const long long width = rect.right - rect.left;
    const long long height = rect.bottom - rect.top;
    // On a window canvas this rasterises the operations still waiting, so the copy has everything
    // drawn up to now.
    gdi::SurfaceRef pixels = source.Target().Pixels();
    if (!pixels || width <= 0 || height <= 0 || width * height > kMaxSourcePixels) {
        return {};
    }
    gdi::SurfaceRef copy =
        gdi::SurfaceRef::CreateImage(cairo_image_surface_get_format(pixels.get()),
                                     static_cast<int>(width), static_cast<int>(height));
    if (!copy) {
        return {};
    }
    // Only the part that overlaps the source is copied; the rest stays zero, as Cairo creates
    // image surfaces cleared. For a rectangle starting at x -2, inside.left is 0, so each row is
    // written from column 0 - (-2) = 2 of the copy, 8 bytes in.
    const RECT inside = gdi::Intersect(rect, {0, 0, pixels.Width(), pixels.Height()});
    for (LONG y = inside.top; y < inside.bottom; ++y) {
        const unsigned char* from = pixels.Data() +
                                    static_cast<std::ptrdiff_t>(y) * pixels.Stride() +
                                    static_cast<std::ptrdiff_t>(inside.left) * 4;
        unsigned char* to = copy.Data() +
                            static_cast<std::ptrdiff_t>(y - rect.top) * copy.Stride() +
                            static_cast<std::ptrdiff_t>(inside.left - rect.left) * 4;
        std::memcpy(to, from, static_cast<std::size_t>(inside.right - inside.left) * 4);
    }
    // Cairo has to be told that the pixels were written directly, or it may go on using what it
    // had cached for the surface.
    cairo_surface_mark_dirty(copy.get());
    return copy;
}

// The common path of BitBlt, StretchBlt and PatBlt. Codes that use the source work on a snapshot
// of it and fail without one; the others ignore the source arguments, which is why PatBlt can pass
// null and zeros.
BOOL Transfer(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
              int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    DeviceContext* target = FindDC(destination);
    if (target == nullptr || !KnownRop(rop)) {
        return FALSE;
    }
    // Comes before the source is looked up, so a transfer of no size succeeds even with a bad
    // source handle. Negative extents go on, as they can mirror the picture.
    if (width == 0 || height == 0) {
        return TRUE;
    }
    if (gdi::CallRecorder* recorder = target->Recorder()) {
        // Pictures of bitmaps are not recorded; fills are.
        if (UsesSource(rop)) {
            return FALSE;
        }
        recorder->PatBlt({x, y}, {width, height}, rop);
        return TRUE;
    }
    DrawOp op = target->NewOp(OpKind::Blit);
    op.box = target->ToDevice(gdi::ExtentBox(x, y, width, height));
    op.rop = rop;
    op.paint = target->Paint(target->State().brush);
    if (UsesSource(rop)) {
        DeviceContext* from = FindDC(source);
        if (from == nullptr || sourceWidth == 0 || sourceHeight == 0) {
            return FALSE;
        }
        // Mapped by the source's own context, because Snapshot counts in the source's device
        // pixels and the two contexts may differ in origin.
        const RECT rect =
            from->ToDevice(gdi::ExtentBox(sourceX, sourceY, sourceWidth, sourceHeight));
        op.source = Snapshot(*from, rect);
        if (!op.source) {
            return FALSE;
        }
        // An axis is mirrored only when its two extents differ in sign: width -10 from sourceWidth
        // 10 flips, while -10 from -10 cancels out.
        op.mirrorX = (width < 0) != (sourceWidth < 0);
        op.mirrorY = (height < 0) != (sourceHeight < 0);
    }
    target->Draw(std::move(op));
    return TRUE;
}

// Kept out of LineTo, whose common case (a line the target extends) then needs no room for an
// operation.
[[gnu::noinline]] void DrawSegment(DeviceContext& context, POINT from, POINT to) {
    DrawOp op = context.NewOp(OpKind::Polyline);
    op.pen = context.Pen();
    op.points = {from, to};
    context.Draw(std::move(op));
}

// Kept out of LineTo too: a recording context is rare, and its call would otherwise make the
// common case save registers.
[[gnu::noinline]] BOOL RecordLine(DeviceContext& context, gdi::CallRecorder& recorder, POINT to) {
    recorder.LineTo(to);
    // Kept up to date here as well, so that GetCurrentPositionEx and MoveToEx can answer during a
    // recording.
    context.SetPosition(to);
    return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = context->State().position;
    }
    context->SetPosition({x, y});
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        recorder->MoveTo({x, y});
    }
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr || position == nullptr) {
        return FALSE;
    }
    *position = context->State().position;
    return TRUE;
}

// First asks the target to lengthen its latest line, and builds an operation only when that is not
// possible. Once the context is found the position moves in every case, even when the pen draws
// nothing.
BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    if (gdi::CallRecorder* recorder = context->Recorder()) [[unlikely]] {
        return RecordLine(*context, *recorder, {x, y});
    }
    gdi::DcState& state = context->State();
    const gdi::PenSpec& pen = state.penSpec;
    const POINT from = state.devicePosition;
    const POINT to = context->ToDevice(x, y);
    // Both forms move together: GetCurrentPositionEx reports the logical one, and the next segment
    // starts from the device one. The old device position was read above, before this replaces it.
    state.position = {x, y};
    state.devicePosition = to;
    if (pen.IsThin() && pen.style == PS_SOLID) {
        const RECT clip = context->DeviceClip();
        // An empty clip hides the whole segment, so it counts as done. When the target declines to
        // continue its line, the segment becomes an operation of its own below.
        if (gdi::IsEmpty(clip) || context->Target().ContinueLine(pen.color, clip, from, to)) {
            return TRUE;
        }
    }
    if (!pen.IsNull()) {
        DrawSegment(*context, from, to);
    }
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    return DrawFigure(dc, points, count, OpKind::Polyline);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    return DrawFigure(dc, points, count, OpKind::Polygon);
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return DrawBoxed(dc, left, top, right, bottom, OpKind::Rectangle);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return DrawBoxed(dc, left, top, right, bottom, OpKind::Ellipse);
}

int FillRect(HDC dc, LPCRECT rect, HBRUSH brush) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr || rect == nullptr || gdi::FindAs<gdi::BrushObject>(brush) == nullptr) {
        return 0;
    }
    FillWithBrush(dc, *context, *rect, brush);
    return 1;
}

int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr || rect == nullptr || gdi::FindAs<gdi::BrushObject>(brush) == nullptr) {
        return 0;
    }
    if (gdi::IsEmpty(*rect)) {
        return 1;
    }
    // The edges are one logical unit thick, and the sides leave out the corners, which the top and
    // bottom strips already cover. For {0, 0, 10, 5} the strips fill rows 0 and 4 and the sides
    // rows 1 to 3; at height 2 the sides are empty and draw nothing.
    const RECT& r = *rect;
    FillWithBrush(dc, *context, {r.left, r.top, r.right, r.top + 1}, brush);
    FillWithBrush(dc, *context, {r.left, r.bottom - 1, r.right, r.bottom}, brush);
    FillWithBrush(dc, *context, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush);
    FillWithBrush(dc, *context, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush);
    return 1;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // Tested here because Transfer lets a zero size succeed before it looks for a source: SRCCOPY
    // with width 0 would return TRUE.
    if (UsesSource(rop)) {
        return FALSE;
    }
    return Transfer(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const POINT device = context->ToDevice(x, y);
    const RECT clip = context->DeviceClip();
    // The clip is half-open: with clip.right at 100, device x 99 is read and 100 gives
    // CLR_INVALID.
    if (device.x < clip.left || device.x >= clip.right || device.y < clip.top ||
        device.y >= clip.bottom) {
        return CLR_INVALID;
    }
    const gdi::SurfaceRef pixels = context->Target().Pixels();
    if (!pixels) {
        return CLR_INVALID;
    }
    // The stride is in bytes, so the row is found on the byte pointer before it is read as 32-bit
    // pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        pixels.Data() + static_cast<std::ptrdiff_t>(device.y) * pixels.Stride());
    return gdi::ColorOf(row[device.x]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        // The mask keeps the red, green and blue bytes and drops the top one: 0x02FF0000 goes in
        // as 0x00FF0000. The clip test below does not apply to a recording.
        recorder->SetPixel({x, y}, color & 0xFFFFFF);
        return color & 0xFFFFFF;
    }
    const POINT device = context->ToDevice(x, y);
    const RECT clip = context->DeviceClip();
    if (device.x < clip.left || device.x >= clip.right || device.y < clip.top ||
        device.y >= clip.bottom) {
        return CLR_INVALID;
    }
    // The pixel is a filled box of one logical unit, given in logical coordinates because Fill
    // maps it; the device point above serves only the clip test.
    Fill(*context, {x, y, x + 1, y + 1}, {gdi::PaintSpec::Kind::Solid, color & 0xFFFFFF, {}, {}});
    return color & 0xFFFFFF;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    // The same extents serve both sides, so their signs agree and neither axis is mirrored, even
    // with a negative width.
    return Transfer(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    return Transfer(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                    sourceHeight, rop);
}

namespace gdi {

BOOL DrawPicture(HDC dc, int x, int y, int width, int height, const SurfaceRef& picture) {
    DeviceContext* context = FindDC(dc);
    // Pictures are not recorded, as bitmaps are not.
    if (context == nullptr || context->Recorder() != nullptr || !picture || width <= 0 ||
        height <= 0) {
        return FALSE;
    }
    DrawOp op = context->NewOp(OpKind::Blit);
    op.box = context->ToDevice(ExtentBox(x, y, width, height));
    // The picture is shared, not copied as Snapshot does for a transfer, and a canvas may
    // rasterise the operation much later, so its pixels must not change after the call.
    op.source = picture;
    op.blend = true;
    context->Draw(std::move(op));
    return TRUE;
}

}  // namespace gdi

}  // namespace win
