/*
 * Keeps at most kMaxRects rectangles that do not overlap. Add cuts the new area to the bounds, and
 * Merge joins it with a kept one where that pays, takes that one out and tries again with the
 * union until it stands apart or is already covered.
 */
#include "display/damage_list.h"

#include <utility>

#include "gdi/rect_math.h"

namespace win::display {

namespace {

long long Area(const RECT& rect) {
    // The width is widened before the product, so that large sides do not overflow a 32-bit int.
    return gdi::IsEmpty(rect) ? 0
                              : static_cast<long long>(rect.right - rect.left) *
                                    (rect.bottom - rect.top);
}

// Whether sending the two as one costs no more pixels than sending them apart.
bool BetterJoined(const RECT& a, const RECT& b) {
    // Two 10 x 10 squares side by side join, 200 against 200; with a gap of one column the union
    // costs 210 and they stay apart.
    return !gdi::IsEmpty(gdi::Intersect(a, b)) ||
           Area(gdi::Union(a, b)) <= Area(a) + Area(b);
}

}  // namespace

void DamageList::Add(const RECT& area, const RECT& bounds) {
    const RECT cut = gdi::Intersect(area, bounds);
    if (!gdi::IsEmpty(cut)) {
        Merge(cut);
    }
}

void DamageList::Merge(RECT area) {
    for (;;) {
        std::size_t joined = rects.size();
        for (std::size_t index = 0; index < rects.size(); ++index) {
            if (gdi::Contains(rects[index], area)) {
                return;
            }
            if (BetterJoined(rects[index], area)) {
                joined = index;
                break;
            }
        }
        if (joined == rects.size() && rects.size() >= kMaxRects) {
            joined = 0;
            for (std::size_t index = 1; index < rects.size(); ++index) {
                const long long growth = Area(gdi::Union(rects[index], area)) - Area(rects[index]);
                const long long least = Area(gdi::Union(rects[joined], area)) - Area(rects[joined]);
                if (growth < least) {
                    joined = index;
                }
            }
        }
        if (joined == rects.size()) {
            rects.push_back(area);
            return;
        }
        // The joined rectangle may now reach others: it goes in again.
        area = gdi::Union(rects[joined], area);
        // Each pass that gets here removes one rectangle, so the loop ends.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(joined));
    }
}

std::vector<RECT> DamageList::Take() {
    return std::exchange(rects, {});
}

}  // namespace win::display
