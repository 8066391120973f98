/*
 * Divides a window's rectangle into frame, caption, buttons, menu bar, scroll bars and client
 * area, and answers which part a point lies in. LayOutNonClient does the dividing by cutting bands
 * off a shrinking area, in coordinates relative to the window's top left corner; what is left is
 * the client area. The other functions build on that result: one moves the client area to the
 * window's position, one hit-tests the parts, and one works backwards from a client rectangle to a
 * window rectangle. Parts a style does not ask for stay empty.
 */
#include "window/non_client_layout.h"

#include <algorithm>

namespace win::window {

namespace {

// A caption alone gives the full frame thickness, since WS_CAPTION includes WS_DLGFRAME.
int FrameOf(DWORD style, DWORD exStyle) {
    if ((style & (WS_THICKFRAME | WS_DLGFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        return kFrameThickness;
    }
    return (style & WS_BORDER) != 0 ? 1 : 0;
}

// The two edge styles add up when both are set.
int EdgeOf(DWORD exStyle) {
    return ((exStyle & WS_EX_CLIENTEDGE) != 0 ? kClientEdge : 0) +
           ((exStyle & WS_EX_STATICEDGE) != 0 ? kStaticEdge : 0);
}

// Cuts a band of the given thickness off one side of area and returns it.
RECT TakeTop(RECT& area, int thickness) {
    // A band never exceeds what is left: taking 18 from an area 10 high gives a band of 10 and
    // leaves the area empty, not inverted. The three functions below clamp likewise.
    const RECT band{area.left, area.top, area.right, std::min(area.bottom, area.top + thickness)};
    area.top = band.bottom;
    return band;
}

RECT TakeRight(RECT& area, int thickness) {
    const RECT band{std::max(area.left, area.right - thickness), area.top, area.right, area.bottom};
    area.right = band.left;
    return band;
}

RECT TakeLeft(RECT& area, int thickness) {
    const RECT band{area.left, area.top, std::min(area.right, area.left + thickness), area.bottom};
    area.left = band.right;
    return band;
}

RECT TakeBottom(RECT& area, int thickness) {
    const RECT band{area.left, std::max(area.top, area.bottom - thickness), area.right,
                    area.bottom};
    area.bottom = band.top;
    return band;
}

// Corners reach along the sides for kSizingCornerLength, so a point in the top frame row near the
// left end gives HTTOPLEFT, not HTTOP. Without a sizing frame there is nothing to drag.
LRESULT FrameHit(const NonClientParts& parts, int width, int height, POINT point) {
    if (!parts.sizingFrame) {
        return HTBORDER;
    }
    const bool left = point.x < kSizingCornerLength;
    const bool right = point.x >= width - kSizingCornerLength;
    const bool top = point.y < kSizingCornerLength;
    const bool bottom = point.y >= height - kSizingCornerLength;
    if (point.y < parts.frame) {
        return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    }
    if (point.y >= height - parts.frame) {
        return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    }
    if (point.x < parts.frame) {
        return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    }
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
}

}  // namespace

NonClientParts LayOutNonClient(DWORD style, DWORD exStyle, bool hasMenuBar, int width, int height) {
    NonClientParts parts{};
    width = std::max(width, 0);
    height = std::max(height, 0);
    RECT area{0, 0, width, height};
    // A minimized window has no separate parts: its whole rectangle counts as inside and client.
    if ((style & WS_MINIMIZE) != 0) {
        parts.inside = area;
        parts.client = area;
        return parts;
    }
    parts.frame = FrameOf(style, exStyle);
    parts.sizingFrame = (style & WS_THICKFRAME) != 0;
    InflateRect(&area, -parts.frame, -parts.frame);
    const int edge = EdgeOf(exStyle);
    InflateRect(&area, -edge, -edge);
    // A window smaller than its frame would leave an inverted area: width 6 with an inset of 4
    // gives left 4 and right 2, so right is raised to 4.
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    parts.inside = area;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and both must be set; testing for nonzero
    // would give a plain bordered window a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        parts.caption = TakeTop(area, kCaptionHeight);
        // Buttons are cut from a copy, so the caption keeps its full width, and its bottom row
        // stays free of buttons.
        RECT boxes = parts.caption;
        boxes.bottom = std::max(boxes.top, boxes.bottom - 1);
        if ((style & WS_SYSMENU) != 0) {
            parts.systemMenuBox = TakeLeft(boxes, kCaptionButtonSize);
            parts.closeBox = TakeRight(boxes, kCaptionButtonSize);
        }
        // Each button takes the rightmost space still free, so the order here sets their order on
        // screen, and a missing button leaves no gap.
        if ((style & WS_MAXIMIZEBOX) != 0) {
            parts.maximizeBox = TakeRight(boxes, kCaptionButtonSize);
        }
        if ((style & WS_MINIMIZEBOX) != 0) {
            parts.minimizeBox = TakeRight(boxes, kCaptionButtonSize);
        }
    }
    if (hasMenuBar && (style & WS_CHILD) == 0) {
        parts.menuBar = TakeTop(area, kMenuBarHeight);
    }
    if ((style & WS_VSCROLL) != 0) {
        parts.verticalScrollBar = TakeRight(area, kScrollBarSize);
    }
    if ((style & WS_HSCROLL) != 0) {
        parts.horizontalScrollBar = TakeBottom(area, kScrollBarSize);
        // The vertical bar was cut at full height; it now ends where the horizontal one begins,
        // leaving a corner that belongs to neither. An absent vertical bar stays empty.
        parts.verticalScrollBar.bottom = std::min(parts.verticalScrollBar.bottom, area.bottom);
    }
    parts.client = area;
    return parts;
}

RECT ClientRectFor(const RECT& windowRect, DWORD style, DWORD exStyle, bool hasMenuBar) {
    const NonClientParts parts =
        LayOutNonClient(style, exStyle, hasMenuBar, windowRect.right - windowRect.left,
                        windowRect.bottom - windowRect.top);
    RECT client = parts.client;
    OffsetRect(&client, windowRect.left, windowRect.top);
    return client;
}

// The point is relative to the window's top left corner, and parts must come from a layout with
// the same style and size.
LRESULT HitTestNonClient(const NonClientParts& parts, DWORD style, int width, int height,
                         POINT point) {
    const RECT window{0, 0, width, height};
    if (!PtInRect(&window, point)) {
        return HTNOWHERE;
    }
    // Must come before the client test: a minimized layout is all client, yet it is to act as a
    // caption.
    if ((style & WS_MINIMIZE) != 0) {
        return HTCAPTION;
    }
    if (PtInRect(&parts.client, point)) {
        return HTCLIENT;
    }
    if (!PtInRect(&parts.inside, point)) {
        return parts.frame > 0 ? FrameHit(parts, width, height, point) : HTBORDER;
    }
    // Buttons come before the caption because they lie within it. Absent parts are empty
    // rectangles, which contain no point.
    const struct {
        const RECT& area;
        LRESULT code;
    } areas[] = {
        {parts.systemMenuBox, HTSYSMENU},     {parts.closeBox, HTCLOSE},
        {parts.maximizeBox, HTMAXBUTTON},     {parts.minimizeBox, HTMINBUTTON},
        {parts.caption, HTCAPTION},           {parts.menuBar, HTMENU},
        {parts.verticalScrollBar, HTVSCROLL}, {parts.horizontalScrollBar, HTHSCROLL},
    };
    for (const auto& candidate : areas) {
        if (PtInRect(&candidate.area, point)) {
            return candidate.code;
        }
    }
    // The corner between two scroll bars, or an edge.
    return (style & WS_THICKFRAME) != 0 && !IsRectEmpty(&parts.verticalScrollBar) &&
                   !IsRectEmpty(&parts.horizontalScrollBar)
               ? HTSIZE
               : HTBORDER;
}

}  // namespace win::window

namespace win {

// Grows a wanted client rectangle in place to the window rectangle around it.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (rect == nullptr) {
        return FALSE;
    }
    if ((style & (WS_CHILD | WS_POPUP)) == 0) {
        style |= WS_CAPTION;  // an overlapped window always has one
    }
    // Any size well above the frame's takes the insets the frame and its bands cut off.
    constexpr int kProbe = 1000;
    // WS_MINIMIZE is removed because a minimized layout has no insets, which would leave the
    // rectangle unchanged.
    const window::NonClientParts parts = window::LayOutNonClient(
        style & ~WS_MINIMIZE, exStyle, menu != FALSE && (style & WS_CHILD) == 0, kProbe, kProbe);
    // Each side moves out by its own inset: if the probe's client area runs from 4 to 996, a
    // rectangle from 0 to 300 becomes -4 to 304.
    rect->left -= parts.client.left;
    rect->top -= parts.client.top;
    rect->right += kProbe - parts.client.right;
    rect->bottom += kProbe - parts.client.bottom;
    return TRUE;
}

}  // namespace win
