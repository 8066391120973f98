/*
 * Lays out, draws, hit-tests and opens the items of a window's menu bar. No layout is stored:
 * MenuBarItemRects computes it anew for each use, and drawing, hit-testing and placing a popup all
 * go by its result. It gives one rectangle per item, separators included, so an index into the
 * rectangles is also an index into the menu's items. Commands chosen from the bar reach the window
 * as posted WM_COMMAND messages.
 */
#include "menu/menu_bar.h"

#include "menu/menu_look.h"
#include "menu/menu_object.h"
#include "menu/popup_menu.h"

namespace win::menu {

std::vector<RECT> MenuBarItemRects(HMENU menu, const RECT& bar) {
    std::vector<RECT> rects;
    const MenuObject* object = FindMenu(menu);
    if (object == nullptr) {
        return rects;
    }
    // Items run from left to right in a single row; they neither wrap nor stop at bar.right.
    int x = bar.left;
    for (const MenuItem& item : object->items) {
        const int width = item.IsSeparator() ? kMenuBarItemPadding
                                             : MenuTextWidth(item.text) + 2 * kMenuBarItemPadding;
        // The bar's last pixel row stays outside the items. For a bar from 20 to 40 the items span
        // 20 to 39, and as PtInRect excludes the bottom edge, row 39 hits none.
        rects.push_back(RECT{x, bar.top, x + width, bar.bottom - 1});
        x += width;
    }
    return rects;
}

void DrawMenuBarItems(HDC dc, HMENU menu, const RECT& bar, int highlighted) {
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    const MenuObject* object = FindMenu(menu);
    if (object == nullptr) {
        return;
    }
    const std::vector<RECT> rects = MenuBarItemRects(menu, bar);
    for (std::size_t index = 0; index < rects.size(); ++index) {
        const MenuItem& item = object->items[index];
        if (!item.IsSeparator()) {
            // A highlighted value that is no item's index, such as -1, draws every item plain.
            DrawMenuItem(dc, item, rects[index], static_cast<int>(index) == highlighted,
                         item.IsGrayed(), true);
        }
    }
}

// The bar must be in screen coordinates, like the point. Separators and grayed items are reported
// too; OpenMenuBarItem is what ignores them.
std::optional<std::size_t> MenuBarItemAt(HWND window, const RECT& bar, POINT screen) {
    const std::vector<RECT> rects = MenuBarItemRects(GetMenu(window), bar);
    for (std::size_t index = 0; index < rects.size(); ++index) {
        if (PtInRect(&rects[index], screen) != FALSE) {
            return index;
        }
    }
    return std::nullopt;
}

void OpenMenuBarItem(HWND window, const RECT& bar, std::size_t index, bool byKeyboard) {
    const HMENU menu = GetMenu(window);
    const MenuObject* object = FindMenu(menu);
    if (object == nullptr || index >= object->items.size()) {
        return;
    }
    // A copy, because the window may change the menu while it handles WM_INITMENU, and a reference
    // into the items could then dangle.
    const MenuItem item = object->items[index];
    if (item.IsSeparator() || item.IsGrayed()) {
        return;
    }
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    if ((item.flags & MF_POPUP) == 0) {
        // Posted rather than sent, so the command runs from the message loop after this function
        // has returned. The identifier is cut to 16 bits to leave the high word 0, the sign of a
        // menu command.
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
        return;
    }
    const std::vector<RECT> rects = MenuBarItemRects(menu, bar);
    TrackRequest request;
    request.menu = item.popup;
    request.owner = window;
    request.byKeyboard = byKeyboard;
    // The item ends one row above the bar's bottom, so adding 1 opens the popup exactly at
    // bar.bottom: 39 + 1 = 40 for a bar that ends at 40.
    request.at = POINT{rects[index].left, rects[index].bottom + 1};
    const UINT_PTR command = TrackMenu(request);
    if (command != 0) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    }
}

}  // namespace win::menu
