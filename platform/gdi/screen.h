// The screen as the graphics services see it: its size and resolution for GetDeviceCaps and the
// display device context, which has no pixels of its own (windows draw into their canvases).
#pragma once

#include "gdi/draw_target.h"

namespace win::gdi {

// 1024 x 768 at 96 dots per inch until the display backend tells otherwise.
DeviceCaps ScreenCaps();
void SetScreenSize(int width, int height);

class ScreenTarget final : public DrawTarget {
  public:
    void Draw(DrawOp&&) override {}
    SurfaceRef Pixels() override { return {}; }
    DeviceCaps Caps() const override { return ScreenCaps(); }
    SIZE Extent() const override { return {0, 0}; }
};

}  // namespace win::gdi
