// Rectangle and point helpers shared by the windowing and the drawing services. A RECT includes
// its left and top edges and excludes its right and bottom ones, so a rectangle whose right is not
// greater than its left, or whose bottom is not greater than its top, is empty.
#pragma once

#include "win/base.h"

namespace win {

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, LPCRECT source);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Grows the rectangle by dx on the left and the right and by dy at the top and the bottom;
// negative values shrink it.
BOOL InflateRect(LPRECT rect, int dx, int dy);
// The overlap of both rectangles; an empty rectangle (all zero) and FALSE when they do not meet.
BOOL IntersectRect(LPRECT destination, LPCRECT first, LPCRECT second);
// The smallest rectangle holding both; an empty one does not count.
BOOL UnionRect(LPRECT destination, LPCRECT first, LPCRECT second);
BOOL EqualRect(LPCRECT first, LPCRECT second);
BOOL IsRectEmpty(LPCRECT rect);
BOOL PtInRect(LPCRECT rect, POINT point);

}  // namespace win
