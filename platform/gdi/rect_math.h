// Rectangle arithmetic by value, for the drawing code and the public rectangle helpers alike.
#pragma once

#include <algorithm>

#include "win/base.h"

namespace win::gdi {

inline bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

inline RECT Intersect(const RECT& a, const RECT& b) {
    RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmpty(overlap) ? RECT{} : overlap;
}

inline RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) {
        return IsEmpty(b) ? RECT{} : b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// True when every pixel of inner lies in outer; an empty inner lies anywhere.
inline bool Contains(const RECT& outer, const RECT& inner) {
    return IsEmpty(inner) ||
           (!IsEmpty(outer) && inner.left >= outer.left && inner.top >= outer.top &&
            inner.right <= outer.right && inner.bottom <= outer.bottom);
}

inline RECT Offset(const RECT& rect, LONG dx, LONG dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

inline RECT Inflate(const RECT& rect, LONG dx, LONG dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

// Left above right, top above bottom.
inline RECT Normalised(LONG left, LONG top, LONG right, LONG bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// The pixels from (x, y) over a signed extent, the way transfers count them: a negative extent
// runs back from x and still includes it. Kept inside the range of LONG.
inline RECT ExtentBox(LONG x, LONG y, LONG width, LONG height) {
    const auto span = [](long long start, long long extent, LONG& low, LONG& high) {
        const long long from = extent >= 0 ? start : start + extent + 1;
        const long long to = extent >= 0 ? start + extent : start + 1;
        constexpr long long kLimit = 1LL << 30;
        low = static_cast<LONG>(std::clamp(from, -kLimit, kLimit));
        high = static_cast<LONG>(std::clamp(to, -kLimit, kLimit));
    };
    RECT box{};
    span(x, width, box.left, box.right);
    span(y, height, box.top, box.bottom);
    return box;
}

}  // namespace win::gdi
