/*
 * Paints the shared parts of controls out of filled rectangles, inverted pixels and text, without
 * pens. Ring and Shrink work as a pair: an edge is built from the outside in, a ring being drawn
 * and the rectangle then moved inside it for what follows. DrawButtonFace takes the same course
 * before it fills the rest. Brushes created here are deleted again, and a text colour or
 * background mode changed on the device context is put back before returning.
 */
#include "controls/control_drawing.h"

#include <algorithm>

namespace win::controls {

namespace {

void Line(HDC dc, int left, int top, int right, int bottom, int colorIndex) {
    const RECT band{left, top, right, bottom};
    FillSystem(dc, band, colorIndex);
}

// One ring of an edge: top and left in one colour, bottom and right in another.
void Ring(HDC dc, const RECT& r, int topLeft, int bottomRight, UINT flags) {
    // The order decides the corners: bottom and right are painted last, so the top-right and
    // bottom-left pixels take the bottomRight colour.
    if ((flags & BF_TOP) != 0) {
        Line(dc, r.left, r.top, r.right, r.top + 1, topLeft);
    }
    if ((flags & BF_LEFT) != 0) {
        Line(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);
    }
    if ((flags & BF_BOTTOM) != 0) {
        Line(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
    }
    if ((flags & BF_RIGHT) != 0) {
        Line(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
    }
}

// Only the sides named in flags move in, so with BF_TOP alone r.top grows by 1 and the other three
// stay.
void Shrink(RECT& r, UINT flags) {
    r.left += (flags & BF_LEFT) != 0 ? 1 : 0;
    r.top += (flags & BF_TOP) != 0 ? 1 : 0;
    r.right -= (flags & BF_RIGHT) != 0 ? 1 : 0;
    r.bottom -= (flags & BF_BOTTOM) != 0 ? 1 : 0;
}

}  // namespace

void FillSystem(HDC dc, const RECT& rect, int colorIndex) {
    // The brush from GetSysColorBrush belongs to the system and must not be deleted, unlike the
    // one FillColor makes.
    FillRect(dc, &rect, GetSysColorBrush(colorIndex));
}

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawArrow(HDC dc, const RECT& rect, ArrowDirection direction, int size, COLORREF color) {
    // Size 7 gives 4 rows of 1, 3, 5 and 7 pixels; size 8 also gives 4 rows, so its base is 7
    // pixels too.
    const int height = (size + 1) / 2;
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const int centerX = (rect.left + rect.right) / 2;
    const int centerY = (rect.top + rect.bottom) / 2;
    const HBRUSH brush = CreateSolidBrush(color);
    for (int row = 0; row < height; ++row) {
        // Row 0 is the tip, one pixel; each row further is two pixels wider.
        const int half = row;
        // For 4 rows the offset runs from -2 to 1 around the centre. Up and Left add it, which
        // puts the tip first; Down and Right subtract it, which turns the triangle round.
        const int offset = row - height / 2;
        RECT band{};
        if (vertical) {
            const int y = direction == ArrowDirection::Up ? centerY + offset : centerY - offset;
            band = RECT{centerX - half, y, centerX + half + 1, y + 1};
        } else {
            const int x = direction == ArrowDirection::Left ? centerX + offset : centerX - offset;
            band = RECT{x, centerY - half, x + 1, centerY + half + 1};
        }
        FillRect(dc, &band, brush);
    }
    DeleteObject(brush);
}

void DrawCheckMark(HDC dc, int x, int y, COLORREF color) {
    // Columns of three pixels: down from the left to the lowest point at column 2, then up.
    static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
    const HBRUSH brush = CreateSolidBrush(color);
    for (int column = 0; column < 7; ++column) {
        const RECT stroke{x + column, y + kTop[column], x + column + 1, y + kTop[column] + 3};
        FillRect(dc, &stroke, brush);
    }
    DeleteObject(brush);
}

void DrawButtonFace(HDC dc, const RECT& rect, bool pressed, HBRUSH fill) {
    RECT inside = rect;
    if (pressed) {
        Ring(dc, inside, COLOR_3DSHADOW, COLOR_3DSHADOW, BF_RECT);
        Shrink(inside, BF_RECT);
    } else {
        // BF_ADJUST moves inside past both raised rings, so a 20 by 20 face is filled from 2 to
        // 18, against 1 to 19 when pressed.
        DrawEdge(dc, &inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    FillRect(dc, &inside, fill);
}

void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled) {
    const int length = static_cast<int>(text.size());
    if (enabled) {
        DrawTextA(dc, text.c_str(), length, &rect, format);
        return;
    }
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF color = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    RECT offset = rect;
    OffsetRect(&offset, 1, 1);
    DrawTextA(dc, text.c_str(), length, &offset, format);
    // The shadow copy comes second so that it lies over the highlight. The colour returned here is
    // dropped, as the caller's is already kept in color.
    SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    DrawTextA(dc, text.c_str(), length, &rect, format);
    SetTextColor(dc, color);
    SetBkMode(dc, mode);
}

}  // namespace win::controls

namespace win {

using controls::Ring;
using controls::Shrink;

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    if (rect == nullptr) {
        return FALSE;
    }
    RECT r = *rect;
    // Outer ring, then inner ring; raised is light above, sunken dark above.
    if ((edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) != 0) {
        const bool raised = (edge & BDR_RAISEDOUTER) != 0;
        Ring(dc, r, raised ? COLOR_3DLIGHT : COLOR_3DSHADOW,
             raised ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT, flags);
        Shrink(r, flags);
    }
    if ((edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) != 0) {
        const bool raised = (edge & BDR_RAISEDINNER) != 0;
        Ring(dc, r, raised ? COLOR_3DHILIGHT : COLOR_3DDKSHADOW,
             raised ? COLOR_3DSHADOW : COLOR_3DLIGHT, flags);
        Shrink(r, flags);
    }
    if ((flags & BF_MIDDLE) != 0) {
        controls::FillSystem(dc, r, COLOR_3DFACE);
    }
    if ((flags & BF_ADJUST) != 0) {
        *rect = r;
    }
    return TRUE;
}

// Pixels are inverted, so a second call with the same rectangle takes the frame away again.
BOOL DrawFocusRect(HDC dc, LPCRECT rect) {
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) {
        return FALSE;
    }
    // Every other pixel along the border, on the checkerboard of the top-left corner.
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    auto dot = [dc, rect](int x, int y) {
        if ((x + y) % 2 == 0) {
            PatBlt(dc, rect->left + x, rect->top + y, 1, 1, DSTINVERT);
        }
    };
    for (int x = 0; x < width; ++x) {
        dot(x, 0);
        if (height > 1) {
            dot(x, height - 1);
        }
    }
    // The corners belong to the rows drawn above; inverting them again would erase them. The tests
    // for a height or width above 1 prevent the same in a frame one pixel thin.
    for (int y = 1; y + 1 < height; ++y) {
        dot(0, y);
        if (width > 1) {
            dot(width - 1, y);
        }
    }
    return TRUE;
}

}  // namespace win
