// System metrics and colours. The sizes are those of a Windows 95 desktop with small fonts, with
// one deliberate change: dialog frames are as thick as sizing frames, so every captioned window's
// client origin is its window origin plus (SM_CXFRAME, SM_CYFRAME + SM_CYCAPTION).
#include <iterator>

#include "display/display_backend.h"
#include "win/user.h"
#include "window/non_client_layout.h"

namespace win {

// Sizes that the layout also uses come from its constants, so a program that computes a window
// size from these metrics agrees with where the parts are really placed.
int GetSystemMetrics(int index) {
    using window::kCaptionHeight;
    using window::kFrameThickness;
    // Asked on each call and not kept, so the answers follow the current display.
    const SIZE screen = display::CurrentDisplay().ScreenSize();
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return screen.cx;
        case SM_CYSCREEN:
            return screen.cy;
        case SM_CYFULLSCREEN:
            // The height left for a client area under a caption: on a screen 600 high, 581.
            return screen.cy - kCaptionHeight;
        case SM_CXMAXTRACK:
        case SM_CXMAXIMIZED:
            // A maximised window hangs over the screen by its frame on both sides, which leaves
            // the full screen to what lies inside. A width of 800 gives 808.
            return screen.cx + 2 * kFrameThickness;
        case SM_CYMAXTRACK:
        case SM_CYMAXIMIZED:
            return screen.cy + 2 * kFrameThickness;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return window::kScrollBarSize;
        case SM_CYCAPTION:
            return kCaptionHeight;
        case SM_CYMENU:
            return window::kMenuBarHeight;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
        case SM_CXFRAME:
        case SM_CYFRAME:
            return kFrameThickness;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return window::kClientEdge;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return window::kCaptionButtonSize;
        case SM_CXMIN:
        case SM_CXMINTRACK:
            return 112;
        case SM_CYMIN:
        case SM_CYMINTRACK:
            // Just a caption and the frame above and below it: 19 + 2 * 4 = 27. The number is
            // written out, so it does not follow a change to those constants.
            return 27;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CXICONSPACING:
        case SM_CYICONSPACING:
            return window::kIconSpacing;
        case SM_CXMINIMIZED:
        case SM_CYMINIMIZED:
            return window::kMinimizedSize;
        case SM_MOUSEPRESENT:
            return 1;
        case SM_CMOUSEBUTTONS:
            return 3;
        case SM_SWAPBUTTON:
        // An index not listed here also gives 0, so callers cannot tell an unknown metric from one
        // whose value is 0.
        default:
            return 0;
    }
}

DWORD GetSysColor(int index) {
    // The position in the table is the COLOR_ index, from 0 for the scroll bar to 24 for the
    // tooltip background. An entry put in or taken out in the middle would shift all the colours
    // after it. The painter's brushes and text colours are named by the same indices.
    static constexpr COLORREF kWindows95Colors[] = {
        RGB(192, 192, 192),  // COLOR_SCROLLBAR
        RGB(0, 128, 128),    // COLOR_BACKGROUND
        RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
        RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(0, 0, 128),      // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        RGB(0, 0, 0),        // COLOR_3DDKSHADOW
        RGB(192, 192, 192),  // COLOR_3DLIGHT
        RGB(0, 0, 0),        // COLOR_INFOTEXT
        RGB(255, 255, 225),  // COLOR_INFOBK
    };
    // The cast keeps the comparison signed. An index out of range gives 0, which is also black, so
    // the result alone does not show the failure.
    if (index < 0 || index >= static_cast<int>(std::size(kWindows95Colors))) {
        return 0;
    }
    return kWindows95Colors[index];
}

}  // namespace win
