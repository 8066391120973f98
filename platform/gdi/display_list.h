// The drawing a window canvas has recorded and not yet rasterised. Two rules keep it short over
// any number of paints: an operation that paints over earlier ones opaquely removes those it
// hides entirely, and a LineTo that continues a one-pixel solid line extends it instead of
// adding another operation. Neither changes a single pixel of the result.
//
// A plot's paint is hundreds of such LineTo calls, and the next paint hides them all, so the line
// being extended is kept ready (its colour, clip and end at hand), its bounds are worked out only
// when something asks for them, and the points of a hidden line are kept for the next one.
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
    // ends at from; false when it is not. Drawing segment by segment or as one polyline sets the
    // same pixels for a solid one-pixel pen, because each segment leaves out its last pixel,
    // which the next one sets.
    bool ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) {
        if (!lineOpen || color != lineColor || from.x != lineEnd.x || from.y != lineEnd.y ||
            clip.left != lineClip.left || clip.top != lineClip.top ||
            clip.right != lineClip.right || clip.bottom != lineClip.bottom) {
            return false;
        }
        std::vector<POINT>& points = ops.back().points;
        if (points.size() == points.capacity()) [[unlikely]] {
            AppendGrowing(points, to);
        } else {
            points.push_back(to);
        }
        lineEnd = to;
        lastBoundsStale = true;
        return true;
    }
    // The pixels the last operation may touch (empty with none), worked out now if its line grew.
    RECT LastBounds();
    // The clip of the last operation, which holds its bounds; empty with none.
    RECT LastClip() const { return ops.empty() ? RECT{} : ops.back().clip; }
    void Replay(CairoRenderer& renderer) const;
    void Clear();
    std::size_t Size() const { return ops.size(); }
    bool Empty() const { return ops.empty(); }

  private:
    void DropHiddenBy(const RECT& cover);
    bool Hides(const RECT& cover, std::size_t index);
    void RefreshLastBounds();
    // Makes the last operation the open line when a LineTo may extend it.
    void OpenLastLine();
    // Keeps the points of a line that is going, when they have more room than those kept.
    void KeepPoints(DrawOp& op);
    // Appends to a line that has filled its room, taking the room of a hidden line when it has
    // more. Out of line, so that the common append saves no registers.
    [[gnu::noinline]] void AppendGrowing(std::vector<POINT>& points, POINT to);

    std::vector<DrawOp> ops;
    std::vector<RECT> bounds;      // BoundsOf each operation, kept beside it
    bool lastBoundsStale = false;  // the last line grew since its bounds were taken
    bool lineOpen = false;         // the last operation is a line a LineTo may extend
    COLORREF lineColor = 0;
    RECT lineClip{};
    POINT lineEnd{};
    std::vector<POINT> sparePoints;  // room for the next line's points
};

}  // namespace win::gdi
