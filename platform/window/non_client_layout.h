// The layout of a window's non-client area, the one place that decides where frame, caption,
// caption boxes, menu bar and scroll bars lie. WM_NCCALCSIZE, WM_NCHITTEST and (later) the
// non-client painter all read it, so what is drawn is what is hit.
//
// From the outside in: the frame (kFrameThickness for a thick, dialog or modal frame, 1 for a
// plain border), a static or client edge, the caption band (kCaptionHeight, its last row the line
// under the caption), the menu bar of a top-level window that has one, and the scroll bars along
// the right and bottom of the client area. In the caption band the system-menu box sits at the
// left, the close, maximise and minimise boxes from the right, each kCaptionButtonSize wide, each
// present only with its style (the close box with WS_SYSMENU). A minimised window is all client
// area: it paints its own icon, and every point of it is caption for moving and restoring.
#pragma once

#include "win/user.h"

namespace win::window {

constexpr int kFrameThickness = 4;
constexpr int kCaptionHeight = 19;
constexpr int kCaptionButtonSize = 18;
constexpr int kMenuBarHeight = 19;
constexpr int kScrollBarSize = 16;
constexpr int kClientEdge = 2;
constexpr int kStaticEdge = 1;
// A thick frame's corners take this much of each side, for diagonal sizing.
constexpr int kSizingCornerLength = kCaptionHeight + kFrameThickness;
constexpr int kMinimizedSize = 36;
constexpr int kIconSpacing = 75;

// Rectangles in window coordinates (0, 0 is the window's top left corner). Empty when absent.
struct NonClientParts {
    RECT inside;  // within the frame and edges
    RECT caption;
    RECT systemMenuBox;
    RECT minimizeBox;
    RECT maximizeBox;
    RECT closeBox;
    RECT menuBar;
    RECT verticalScrollBar;
    RECT horizontalScrollBar;
    RECT client;
    int frame;
    bool sizingFrame;
};

NonClientParts LayOutNonClient(DWORD style, DWORD exStyle, bool hasMenuBar, int width, int height);
// The client rectangle of a window occupying windowRect, in the same coordinates.
RECT ClientRectFor(const RECT& windowRect, DWORD style, DWORD exStyle, bool hasMenuBar);
// The hit-test code of a point in window coordinates.
LRESULT HitTestNonClient(const NonClientParts& parts, DWORD style, int width, int height,
                         POINT point);

}  // namespace win::window
