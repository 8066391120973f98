/*
 * Hands drawing to a CairoRenderer on the bitmap's surface and keeps its own reference for size
 * and pixels.
 */
#include "gdi/bitmap_target.h"

#include "gdi/screen.h"

namespace win::gdi {

BitmapTarget::BitmapTarget(SurfaceRef target) : bitmap(target), renderer(std::move(target)) {}

void BitmapTarget::Draw(DrawOp&& op) {
    renderer.Draw(op);
}

bool BitmapTarget::ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) {
    return renderer.ThinSolidSegment(color, clip, from, to);
}

SurfaceRef BitmapTarget::Pixels() {
    // Drawing cairo still holds back must reach memory before the caller reads it.
    cairo_surface_flush(bitmap.get());
    return bitmap;
}

DeviceCaps BitmapTarget::Caps() const {
    return ScreenCaps();
}

SIZE BitmapTarget::Extent() const {
    return {bitmap.Width(), bitmap.Height()};
}

}  // namespace win::gdi
