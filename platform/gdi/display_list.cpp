#include "gdi/display_list.h"

#include "gdi/rect_math.h"

namespace win::gdi {

namespace {

bool SamePen(const PenSpec& a, const PenSpec& b) {
    return a.style == b.style && a.width == b.width && a.color == b.color;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool IsThinSolidSegment(const DrawOp& op) {
    return op.kind == OpKind::Polyline && op.points.size() == 2 && op.pen.IsThin() &&
           op.pen.style == PS_SOLID;
}

}  // namespace

void DisplayList::Add(DrawOp&& op) {
    const RECT cover = OpaqueCoverOf(op);
    if (!IsEmpty(cover)) {
        DropHiddenBy(cover);
    }
    if (ExtendLastLine(op)) {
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
bool DisplayList::ExtendLastLine(DrawOp& op) {
    if (ops.empty() || !IsThinSolidSegment(op)) {
        return false;
    }
    DrawOp& last = ops.back();
    if (last.kind != OpKind::Polyline || !SamePen(last.pen, op.pen) ||
        !SameRect(last.clip, op.clip) || last.points.empty()) {
        return false;
    }
    const POINT end = last.points.back();
    if (end.x != op.points[0].x || end.y != op.points[0].y) {
        return false;
    }
    last.points.push_back(op.points[1]);
    bounds.back() = Union(bounds.back(), BoundsOf(op));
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
}

}  // namespace win::gdi
