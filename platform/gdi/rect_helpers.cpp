// The public rectangle helpers; every one fails on a null pointer instead of touching it.
#include "gdi/rect_math.h"
#include "win/rect.h"

namespace win {

using gdi::IsEmpty;

// Edges are stored as given, even when left lies beyond right.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT destination, LPCRECT source) {
    if (destination == nullptr || source == nullptr) {
        return FALSE;
    }
    *destination = *source;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = gdi::Offset(*rect, dx, dy);
    return TRUE;
}

// Each side moves, so the width grows by twice dx. A negative amount can make the edges cross: 0
// to 10 inflated by -6 becomes 6 to 4, and the result is still TRUE.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = gdi::Inflate(*rect, dx, dy);
    return TRUE;
}

// Without overlap the destination becomes all zeros and the result is FALSE; rectangles that
// merely touch do not overlap. The result is computed by value first, so destination may also be a
// source.
BOOL IntersectRect(LPRECT destination, LPCRECT first, LPCRECT second) {
    if (destination == nullptr || first == nullptr || second == nullptr) {
        return FALSE;
    }
    *destination = gdi::Intersect(*first, *second);
    return IsEmpty(*destination) ? FALSE : TRUE;
}

// An empty source adds nothing, wherever it lies; two empty ones give all zeros and FALSE.
BOOL UnionRect(LPRECT destination, LPCRECT first, LPCRECT second) {
    if (destination == nullptr || first == nullptr || second == nullptr) {
        return FALSE;
    }
    *destination = gdi::Union(*first, *second);
    return IsEmpty(*destination) ? FALSE : TRUE;
}

// Compares edges, so two empty rectangles at different places are unequal.
BOOL EqualRect(LPCRECT first, LPCRECT second) {
    if (first == nullptr || second == nullptr) {
        return FALSE;
    }
    return first->left == second->left && first->top == second->top &&
                   first->right == second->right && first->bottom == second->bottom
               ? TRUE
               : FALSE;
}

// A null pointer counts as empty and gives TRUE.
BOOL IsRectEmpty(LPCRECT rect) {
    return rect == nullptr || IsEmpty(*rect) ? TRUE : FALSE;
}

// The right and bottom edges are outside: 0, 0, 10, 10 holds (9, 9) but not (10, 10).
BOOL PtInRect(LPCRECT rect, POINT point) {
    if (rect == nullptr) {
        return FALSE;
    }
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                   point.y < rect->bottom
               ? TRUE
               : FALSE;
}

}  // namespace win
