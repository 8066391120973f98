/*
 * Paints everything around the client area of a window, working from the outside in.
 * PaintNonClient gets all its rectangles from one LayOutNonClient result and draws into a window
 * DC, whose origin is the window's top left corner, so the rectangles need no shifting. Frame and
 * edges come first, then the caption, the menu bar and the scroll-bar troughs, and an empty
 * rectangle means the part is absent. RedrawFrame does not paint by itself: it sends WM_NCPAINT,
 * so the window procedure has its say first. The caption font is the one thing kept between calls.
 */
#include "window/non_client_painter.h"

#include <algorithm>

#include "menu/menu_bar.h"
#include "menu/system_menu.h"
#include "win/gdi.h"
#include "window/non_client_layout.h"
#include "window/window_class.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// Right and bottom edges are left out, so rectangles that share an edge meet without overlapping.
// The brush belongs to the system and must not be deleted.
void Fill(HDC dc, const RECT& rect, int color) {
    FillRect(dc, &rect, GetSysColorBrush(color));
}

// A ring one pixel wide just inside rect: one colour on the top and left, one on the bottom and
// right.
void Ring(HDC dc, const RECT& rect, int topLeft, int bottomRight) {
    // The top and left strips stop one pixel short, which gives the top right and bottom left
    // corners to the second colour. In a 10 x 10 rect the top strip covers x 0 to 8, and pixel (9,
    // 0) belongs to the right strip.
    Fill(dc, RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    Fill(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

// Light from the top left: the outer ring and the inner ring together take two pixels of each
// side. The rect is a copy, so shrinking it does not reach the caller.
void RaisedEdge(HDC dc, RECT rect) {
    Ring(dc, rect, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    InflateRect(&rect, -1, -1);
    Ring(dc, rect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

// The reverse of RaisedEdge, dark at the top left. Its two rings are as wide as kClientEdge, which
// PaintEdges relies on when it steps inwards.
void SunkenEdge(HDC dc, RECT rect) {
    Ring(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    InflateRect(&rect, -1, -1);
    Ring(dc, rect, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void PaintFrame(HDC dc, const NonClientParts& parts, RECT rect, bool active) {
    // A plain border has room for a single line only, so it gets no raised edge and looks the same
    // active or inactive.
    if (parts.frame == 1) {
        Ring(dc, rect, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
        return;
    }
    RaisedEdge(dc, rect);
    for (int inset = 2; inset < parts.frame; ++inset) {
        InflateRect(&rect, -1, -1);
        const int border = active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
        Ring(dc, rect, border, border);
    }
}

// A window may have both edge styles. The client edge is drawn first and the rect then moves in by
// its width, so the static edge lands inside it instead of over it.
void PaintEdges(HDC dc, RECT rect, DWORD exStyle) {
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        SunkenEdge(dc, rect);
        InflateRect(&rect, -kClientEdge, -kClientEdge);
    }
    if ((exStyle & WS_EX_STATICEDGE) != 0) {
        Ring(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    }
}

enum class Glyph { Close, Maximize, Restore, Minimize };

// The glyph's pixels in a 9 x 8 cell, as rectangles.
void DrawGlyph(HDC dc, Glyph glyph, POINT origin, int color) {
    // Takes a position and size within the cell and shifts them by origin, so the tables below
    // stay independent of where the button lies.
    auto dot = [&](int x, int y, int width, int height) {
        Fill(dc, RECT{origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height},
             color);
    };
    switch (glyph) {
        case Glyph::Close:
            for (int step = 0; step < 7; ++step) {
                dot(1 + step, step, 2, 1);
                dot(6 - step, step, 2, 1);
            }
            break;
        case Glyph::Maximize:
            // A small window: a title bar two rows high, sides one pixel wide and a bottom line in
            // row 7, filling the whole 9 x 8 cell.
            dot(0, 0, 9, 2);
            dot(0, 2, 1, 6);
            dot(8, 2, 1, 6);
            dot(0, 7, 9, 1);
            break;
        case Glyph::Restore:
            // Two overlapping windows. The rear one starts at (2, 0) and shows only its title bar
            // and part of its right side; the front one starts at (0, 3) and is drawn in full.
            dot(2, 0, 6, 2);
            dot(7, 2, 1, 3);
            dot(0, 3, 6, 2);
            dot(0, 5, 1, 3);
            dot(5, 5, 1, 3);
            dot(0, 7, 6, 1);
            break;
        case Glyph::Minimize:
            // The bar lies in rows 6 and 7, level with the bottom of the maximise and restore
            // glyphs.
            dot(1, 6, 6, 2);
            break;
    }
}

void PaintCaptionButton(HDC dc, const RECT& box, Glyph glyph, bool enabled) {
    if (IsRectEmpty(&box) != FALSE) {
        return;
    }
    // The button is smaller than its box, which leaves caption colour around it. An 18 x 18 box at
    // (0, 0) gives a button from (1, 2) to (17, 16), and the 9 x 8 glyph is then centred at (4,
    // 5).
    const RECT button{box.left + 1, box.top + 2, box.right - 1, box.bottom - 2};
    Fill(dc, button, COLOR_BTNFACE);
    RaisedEdge(dc, button);
    const POINT origin{(button.left + button.right - 9) / 2, (button.top + button.bottom - 8) / 2};
    if (enabled) {
        DrawGlyph(dc, glyph, origin, COLOR_BTNTEXT);
    } else {
        // A disabled glyph looks engraved: a light copy one pixel down and right, then the grey
        // one over it. In the other order the light copy would cover parts of the grey.
        DrawGlyph(dc, glyph, POINT{origin.x + 1, origin.y + 1}, COLOR_BTNHIGHLIGHT);
        DrawGlyph(dc, glyph, origin, COLOR_GRAYTEXT);
    }
}

// The window's small picture in the system-menu box: its class icon, or a little window.
void PaintSystemMenuBox(HDC dc, const RECT& box, HICON icon, bool active) {
    if (IsRectEmpty(&box) != FALSE) {
        return;
    }
    constexpr int kSmallIcon = 16;
    // A class without an icon, or an icon that fails to draw, falls through to the little window
    // below, so the box is not left blank.
    if (icon != nullptr &&
        DrawIconEx(dc, box.left + 1, (box.top + box.bottom - kSmallIcon) / 2, icon, kSmallIcon,
                   kSmallIcon, 0, nullptr, DI_NORMAL) != FALSE) {
        return;
    }
    const RECT picture{box.left + 2, box.top + 3, box.left + 16, box.top + 15};
    Fill(dc, picture, COLOR_WINDOWFRAME);
    // The little title strip takes the caption colour that the band around it does not have at the
    // moment, so it stands out in both states.
    Fill(dc, RECT{picture.left + 1, picture.top + 1, picture.right - 1, picture.top + 4},
         active ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION);
    Fill(dc, RECT{picture.left + 1, picture.top + 4, picture.right - 1, picture.bottom - 1},
         COLOR_WINDOW);
}

// The font is made once and shared by all captions, so callers select it and put the old one back
// but never delete it. The type check covers both the first call, when the handle is null, and a
// handle that no longer names a font.
HFONT CaptionFont() {
    static HFONT font = nullptr;
    if (GetObjectType(font) != OBJ_FONT) {
        font = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                           "MS Sans Serif");
    }
    return font;
}

void PaintCaption(HDC dc, const WindowObject& window, const NonClientParts& parts) {
    const bool active = window.captionActive;
    RECT band = parts.caption;
    // The last row of the caption is the line beneath it and gets the button colour. The title is
    // centred in the remaining band, so this row must come off before the band is copied for the
    // text.
    band.bottom -= 1;
    Fill(dc, band, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(dc, RECT{parts.caption.left, band.bottom, parts.caption.right, parts.caption.bottom},
         COLOR_BTNFACE);
    PaintSystemMenuBox(dc, parts.systemMenuBox, window.windowClass->icon, active);
    const HWND handle = window.handle;
    // Either cause greys the close box: the class forbids closing, or the system menu has its
    // close command disabled.
    const bool closable = (window.windowClass->style & CS_NOCLOSE) == 0 &&
                          menu::SystemCommandEnabled(handle, SC_CLOSE);
    PaintCaptionButton(dc, parts.closeBox, Glyph::Close, closable);
    const bool maximized = window.IsMaximized();
    // The same box restores a maximised window, so both the glyph and the command that decides its
    // greying change with the state.
    PaintCaptionButton(dc, parts.maximizeBox, maximized ? Glyph::Restore : Glyph::Maximize,
                       menu::SystemCommandEnabled(handle, maximized ? SC_RESTORE : SC_MAXIMIZE));
    PaintCaptionButton(dc, parts.minimizeBox, Glyph::Minimize,
                       menu::SystemCommandEnabled(handle, SC_MINIMIZE));
    RECT text = band;
    text.left =
        (IsRectEmpty(&parts.systemMenuBox) != FALSE ? band.left : parts.systemMenuBox.right) + 2;
    // The title ends at the leftmost box present. With left edges at 342, 360 and 378 it ends at
    // 342. Empty boxes are skipped because their coordinates mean nothing: a left edge of 0 would
    // leave the title no room.
    for (const RECT* box : {&parts.minimizeBox, &parts.maximizeBox, &parts.closeBox}) {
        if (IsRectEmpty(box) == FALSE) {
            text.right = std::min(text.right, box->left);
        }
    }
    const HGDIOBJ previousFont = SelectObject(dc, CaptionFont());
    // Transparent mode keeps the band's colour between the letters.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX draws an ampersand in the title as it is, instead of underlining the next
    // letter.
    DrawTextA(dc, window.text.c_str(), static_cast<int>(window.text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

void PaintScrollTrough(HDC dc, const RECT& trough, bool vertical) {
    if (IsRectEmpty(&trough) != FALSE) {
        return;
    }
    Fill(dc, trough, COLOR_SCROLLBAR);
    const int size = kScrollBarSize;
    // One square button at each end of the bar. A vertical trough from y 23 to 123 has them at 23
    // to 39 and 107 to 123; in one shorter than 32 pixels they overlap and the last one lies on
    // top.
    const RECT first = vertical ? RECT{trough.left, trough.top, trough.right, trough.top + size}
                                : RECT{trough.left, trough.top, trough.left + size, trough.bottom};
    const RECT last = vertical
                          ? RECT{trough.left, trough.bottom - size, trough.right, trough.bottom}
                          : RECT{trough.right - size, trough.top, trough.right, trough.bottom};
    for (const RECT& button : {first, last}) {
        Fill(dc, button, COLOR_BTNFACE);
        RaisedEdge(dc, button);
    }
}

}  // namespace

// Compares the laid-out client area with the whole window, so any frame, edge, caption or bar that
// takes space counts. The menu-bar condition has to match the one in PaintNonClient, or the two
// would work from different layouts.
bool HasNonClientArea(const WindowObject& window) {
    const int width = window.windowRect.right - window.windowRect.left;
    const int height = window.windowRect.bottom - window.windowRect.top;
    const NonClientParts parts =
        LayOutNonClient(window.style, window.exStyle,
                        !window.IsChildWindow() && window.menu != nullptr, width, height);
    const RECT whole{0, 0, width, height};
    return EqualRect(&parts.client, &whole) == FALSE;
}

void PaintNonClient(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->IsMinimized() || !HasNonClientArea(*window)) {
        return;
    }
    const int width = window->windowRect.right - window->windowRect.left;
    const int height = window->windowRect.bottom - window->windowRect.top;
    const bool hasMenuBar = !window->IsChildWindow() && window->menu != nullptr;
    const NonClientParts parts =
        LayOutNonClient(window->style, window->exStyle, hasMenuBar, width, height);
    const HDC dc = GetWindowDC(handle);
    if (dc == nullptr) {
        return;
    }
    // PaintFrame treats every thickness but 1 as a raised frame, so a frameless window must not
    // reach it.
    if (parts.frame > 0) {
        PaintFrame(dc, parts, RECT{0, 0, width, height}, window->captionActive);
    }
    RECT inside{0, 0, width, height};
    InflateRect(&inside, -parts.frame, -parts.frame);
    PaintEdges(dc, inside, window->exStyle);
    if (IsRectEmpty(&parts.caption) == FALSE) {
        PaintCaption(dc, *window, parts);
    }
    if (hasMenuBar) {
        menu::DrawMenuBarItems(dc, window->menu, parts.menuBar, -1);
    }
    PaintScrollTrough(dc, parts.verticalScrollBar, true);
    PaintScrollTrough(dc, parts.horizontalScrollBar, false);
    // Where both bars are present, the square at the bottom right belongs to neither trough. Its
    // columns come from the vertical bar and its rows from the horizontal one.
    if (!IsRectEmpty(&parts.verticalScrollBar) && !IsRectEmpty(&parts.horizontalScrollBar)) {
        Fill(dc,
             RECT{parts.verticalScrollBar.left, parts.horizontalScrollBar.top,
                  parts.verticalScrollBar.right, parts.horizontalScrollBar.bottom},
             COLOR_BTNFACE);
    }
    ReleaseDC(handle, dc);
}

void RedrawFrame(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    if (window != nullptr && Tree().IsVisible(*window) && !window->IsMinimized() &&
        HasNonClientArea(*window)) {
        // A wParam of 1 stands for the whole frame. The message is sent, not posted, so the frame
        // is drawn before this returns.
        SendMessageA(handle, WM_NCPAINT, 1, 0);
    }
}

}  // namespace win::window

namespace win {

BOOL DrawMenuBar(HWND window) {
    if (IsWindow(window) == FALSE) {
        return FALSE;
    }
    // Redraws the whole non-client area, not just the menu bar. A hidden or minimised window draws
    // nothing and still yields TRUE.
    window::RedrawFrame(window);
    return TRUE;
}

}  // namespace win
