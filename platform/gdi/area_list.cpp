#include "gdi/area_list.h"

#include <algorithm>
#include <utility>

#include "gdi/rect_math.h"

namespace win::gdi {

namespace {

long long Area(const RECT& rect) {
    return IsEmpty(rect)
               ? 0
               : static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
}

// Whether the two as one hold no more pixels than the two apart. Two strips that cross (the
// edges of a frame) stay apart: as one they would take in all they surround.
bool BetterJoined(const RECT& a, const RECT& b) {
    return Area(Union(a, b)) <= Area(a) + Area(b);
}

long long Growth(const RECT& rect, const RECT& added) {
    return Area(Union(rect, added)) - Area(rect);
}

}  // namespace

void AreaList::Add(const RECT& area) {
    if (!IsEmpty(area)) {
        Merge(area);
    }
}

void AreaList::Add(const RECT& area, const RECT& bounds) {
    Add(Intersect(area, bounds));
}

bool AreaList::Holds(const RECT& area) const {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const RECT& rect) { return Contains(rect, area); });
}

void AreaList::Merge(RECT area) {
    for (;;) {
        if (Holds(area)) {
            return;
        }
        auto joined = std::find_if(rects.begin(), rects.end(),
                                   [&](const RECT& rect) { return BetterJoined(rect, area); });
        if (joined == rects.end() && rects.size() >= kMaxRects) {
            joined = std::min_element(
                rects.begin(), rects.end(),
                [&](const RECT& a, const RECT& b) { return Growth(a, area) < Growth(b, area); });
        }
        if (joined == rects.end()) {
            rects.push_back(area);
            return;
        }
        // The joined rectangle may now reach others: it goes in again.
        area = Union(*joined, area);
        rects.erase(joined);
    }
}

std::vector<RECT> AreaList::Take() {
    return std::exchange(rects, {});
}

}  // namespace win::gdi
