// The target of a memory device context: the bitmap selected into it, drawn on at once.
#pragma once

#include "gdi/cairo_renderer.h"
#include "gdi/draw_target.h"

namespace win::gdi {

class BitmapTarget final : public DrawTarget {
  public:
    explicit BitmapTarget(SurfaceRef bitmap);

    void Draw(DrawOp&& op) override;
    bool ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) override;
    SurfaceRef Pixels() override;
    DeviceCaps Caps() const override;
    SIZE Extent() const override;

  private:
    SurfaceRef bitmap;
    CairoRenderer renderer;
};

}  // namespace win::gdi
