/*
 * Queues drawing operations for later replay, dropping those that a new opaque one covers and
 * joining connected thin line segments. Add first removes what is hidden, then tries to extend the
 * last line, and only then appends. The operations and their bounds are parallel vectors and must
 * change together; only the last bounds may lag behind, as the stale flag tells.
 */
#include "gdi/display_list.h"

#include <algorithm>

#include "gdi/rect_math.h"

namespace win::gdi {

namespace {

bool IsThinSolidLine(const DrawOp& op) {
    return op.kind == OpKind::Polyline && op.pen.IsThin() && op.pen.style == PS_SOLID &&
           !op.points.empty();
}

}  // namespace

void DisplayList::RefreshLastBounds() {
    if (lastBoundsStale) {
        bounds.back() = BoundsOf(ops.back());
        lastBoundsStale = false;
    }
}

void DisplayList::Add(DrawOp&& op) {
    const RECT cover = OpaqueCoverOf(op);
    if (!IsEmpty(cover)) {
        DropHiddenBy(cover);
    }
    const bool segment = IsThinSolidLine(op) && op.points.size() == 2;
    // Tried after the removal above, which may have changed which operation is last.
    if (segment && ContinueLine(op.pen.color, op.clip, op.points[0], op.points[1])) {
        return;
    }
    if (!ops.empty()) {
        // The stale flag speaks only for the last entry, so its bounds must be settled before
        // another takes that place.
        RefreshLastBounds();
    }
    bounds.push_back(BoundsOf(op));
    ops.push_back(std::move(op));
    OpenLastLine();
}

void DisplayList::OpenLastLine() {
    const DrawOp& last = ops.back();
    lineOpen = IsThinSolidLine(last);
    if (lineOpen) {
        lineColor = last.pen.color;
        lineClip = last.clip;
        lineEnd = last.points.back();
    }
}

// The last line's bounds may be behind its points; a cover of its whole clip hides it whatever
// they are.
bool DisplayList::Hides(const RECT& cover, std::size_t index) {
    if (lastBoundsStale && index + 1 == ops.size()) {
        if (Contains(cover, ops[index].clip)) {
            return true;
        }
        RefreshLastBounds();
    }
    return Contains(cover, bounds[index]);
}

void DisplayList::DropHiddenBy(const RECT& cover) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (Hides(cover, i)) {
            KeepPoints(ops[i]);
            continue;
        }
        if (kept != i) {
            ops[kept] = std::move(ops[i]);
            bounds[kept] = bounds[i];
        }
        ++kept;
    }
    if (kept != ops.size()) {
        ops.resize(kept);
        bounds.resize(kept);
        // Holds in either case: the last line was dropped, or Hides refreshed its bounds before
        // keeping it.
        lastBoundsStale = false;
        // Needed when nothing is left, since ContinueLine would otherwise reach for a last
        // operation that does not exist.
        lineOpen = false;
    }
    if (!ops.empty()) {
        OpenLastLine();
    }
}

void DisplayList::KeepPoints(DrawOp& op) {
    if (op.kind == OpKind::Polyline && op.points.capacity() > sparePoints.capacity()) {
        op.points.swap(sparePoints);
    }
}

void DisplayList::AppendGrowing(std::vector<POINT>& points, POINT to) {
    // With 256 points filling their room and a spare room of 600, the points are copied over and
    // the old room becomes the spare. Otherwise push_back grows the vector itself.
    if (sparePoints.capacity() > points.size()) {
        sparePoints.assign(points.begin(), points.end());
        points.swap(sparePoints);
    }
    points.push_back(to);
}

RECT DisplayList::LastBounds() {
    if (ops.empty()) {
        return {};
    }
    RefreshLastBounds();
    return bounds.back();
}

void DisplayList::Replay(CairoRenderer& renderer) const {
    for (const DrawOp& op : ops) {
        renderer.Draw(op);
    }
}

void DisplayList::Clear() {
    for (DrawOp& op : ops) {
        KeepPoints(op);
    }
    ops.clear();
    bounds.clear();
    lastBoundsStale = false;
    lineOpen = false;
}

}  // namespace win::gdi
