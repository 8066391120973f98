#include "menu/menu_bar.h"

#include "menu/menu_look.h"
#include "menu/menu_object.h"
#include "menu/popup_menu.h"
#include "window/non_client_layout.h"
#include "window/non_client_painter.h"

namespace win::menu {

namespace {

// The bar in screen coordinates; empty without one.
RECT BarOnScreen(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    const window::NonClientParts parts =
        window::LayOutNonClient(style, exStyle, GetMenu(window) != nullptr,
                                frame.right - frame.left, frame.bottom - frame.top);
    RECT bar = parts.menuBar;
    OffsetRect(&bar, frame.left, frame.top);
    return bar;
}

}  // namespace

std::vector<RECT> MenuBarItemRects(HMENU menu, const RECT& bar) {
    std::vector<RECT> rects;
    const MenuObject* object = FindMenu(menu);
    if (object == nullptr) {
        return rects;
    }
    int x = bar.left;
    for (const MenuItem& item : object->items) {
        const int width = item.IsSeparator() ? kMenuBarItemPadding
                                             : MenuTextWidth(item.text) + 2 * kMenuBarItemPadding;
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
            DrawMenuItem(dc, item, rects[index], static_cast<int>(index) == highlighted,
                         item.IsGrayed(), true);
        }
    }
}

std::optional<std::size_t> MenuBarItemAt(HWND window, POINT screen) {
    const std::vector<RECT> rects = MenuBarItemRects(GetMenu(window), BarOnScreen(window));
    for (std::size_t index = 0; index < rects.size(); ++index) {
        if (PtInRect(&rects[index], screen) != FALSE) {
            return index;
        }
    }
    return std::nullopt;
}

void OpenMenuBarItem(HWND window, std::size_t index, bool byKeyboard) {
    const HMENU bar = GetMenu(window);
    const MenuObject* object = FindMenu(bar);
    if (object == nullptr || index >= object->items.size()) {
        return;
    }
    const MenuItem item = object->items[index];
    if (item.IsSeparator() || item.IsGrayed()) {
        return;
    }
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    if ((item.flags & MF_POPUP) == 0) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
        return;
    }
    const std::vector<RECT> rects = MenuBarItemRects(bar, BarOnScreen(window));
    TrackRequest request;
    request.menu = item.popup;
    request.owner = window;
    request.byKeyboard = byKeyboard;
    request.at = POINT{rects[index].left, rects[index].bottom + 1};
    const UINT_PTR command = TrackMenu(request);
    if (command != 0) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    }
}

}  // namespace win::menu
