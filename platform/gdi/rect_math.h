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

}  // namespace win::gdi
