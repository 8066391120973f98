#include "gdi/display_list.h"

#include <algorithm>

#include "gdi/rect_math.h"

namespace win::gdi {

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool IsThinSolidSegment(const DrawOp& op) {
    return op.kind == OpKind::Polyline && op.points.size() == 2 && op.pen.IsThin() &&
           op.pen.style == PS_SOLID;
}

}  // namespace

void DisplayList::RefreshLastBounds() {
    if (lastBoundsStale) {
        bounds.back() = BoundsOf(ops.back());
        lastBoundsStale = false;
    }
}

void DisplayList::Add(DrawOp&& op) {
    RefreshLastBounds();
    const RECT cover = OpaqueCoverOf(op);
    if (!IsEmpty(cover)) {
        DropHiddenBy(cover);
    }
    if (IsThinSolidSegment(op) && ContinueLine(op.pen.color, op.clip, op.points[0], op.points[1])) {
        return;
    }
    bounds.push_back(BoundsOf(op));
    ops.push_back(std::move(op));
}

void DisplayList::DropHiddenBy(const RECT& cover) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (!Contains(cover, bounds[i])) {
            if (kept != i) {
                ops[kept] = std::move(ops[i]);
                bounds[kept] = bounds[i];
            }
            ++kept;
        }
    }
    ops.resize(kept);
    bounds.resize(kept);
}

// Drawing segment by segment or as one polyline sets the same pixels for a solid one-pixel pen,
// because each segment leaves out its last pixel, which the next one sets.
bool DisplayList::ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) {
    if (ops.empty()) {
        return false;
    }
    DrawOp& last = ops.back();
    if (last.kind != OpKind::Polyline || !last.pen.IsThin() || last.pen.style != PS_SOLID ||
        last.pen.color != color || !SameRect(last.clip, clip) || last.points.empty()) {
        return false;
    }
    const POINT end = last.points.back();
    if (end.x != from.x || end.y != from.y) {
        return false;
    }
    last.points.push_back(to);
    lastBoundsStale = true;
    return true;
}

void DisplayList::Replay(CairoRenderer& renderer) const {
    for (const DrawOp& op : ops) {
        renderer.Draw(op);
    }
}

void DisplayList::Clear() {
    ops.clear();
    bounds.clear();
    lastBoundsStale = false;
}

}  // namespace win::gdi
