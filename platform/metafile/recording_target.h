// The draw target of a metafile device context: it never receives drawing (the recorder takes
// the calls) and has no pixels; it answers GetDeviceCaps as a metafile device.
#pragma once

#include "gdi/draw_target.h"

namespace win::metafile {

class RecordingTarget final : public gdi::DrawTarget {
  public:
    void Draw(gdi::DrawOp&&) override {}
    gdi::SurfaceRef Pixels() override { return {}; }
    gdi::DeviceCaps Caps() const override { return {DT_METAFILE, 0, 0, 96, 0}; }
    SIZE Extent() const override { return {0, 0}; }
};

}  // namespace win::metafile
