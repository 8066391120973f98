// The drawing a window canvas has recorded and not yet rasterised. Two rules keep it short over
// any number of paints: an operation that paints over earlier ones opaquely removes those it
// hides entirely, and a LineTo that continues a one-pixel solid line extends it instead of
// adding another operation. Neither changes a single pixel of the result.
#pragma once

#include <cstddef>
#include <vector>

#include "gdi/cairo_renderer.h"
#include "gdi/draw_op.h"

namespace win::gdi {

class DisplayList {
  public:
    void Add(DrawOp&& op);
    // Extends the last operation when it is a solid one-pixel line of that colour and clip that
    // ends at from; false when it is not.
    bool ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to);
    void Replay(CairoRenderer& renderer) const;
    void Clear();
    std::size_t Size() const { return ops.size(); }
    bool Empty() const { return ops.empty(); }

  private:
    void DropHiddenBy(const RECT& cover);

    std::vector<DrawOp> ops;
    std::vector<RECT> bounds;      // BoundsOf each operation, kept beside it
    bool lastBoundsStale = false;  // the last line grew since its bounds were taken
    void RefreshLastBounds();
};

}  // namespace win::gdi
