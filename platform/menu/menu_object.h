// Menus: menu bars and pop-up menus, their items and the handle table that holds them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "handles/handle_table.h"
#include "win/user.h"

namespace win::menu {

struct MenuItem {
    UINT flags = 0;  // MF_SEPARATOR, MF_POPUP and the state flags
    UINT_PTR id = 0;
    std::string text;
    HMENU popup = nullptr;

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct MenuObject {
    bool popup = false;
    std::vector<MenuItem> items;
    // The window whose system menu or menu bar this is: changes to the menu redraw its frame.
    HWND shownBy = nullptr;
};

MenuObject* FindMenu(HMENU menu);
HMENU AddMenu(bool popup);
// Frees the menu and, when withPopups, the pop-up menus its items hold.
bool FreeMenu(HMENU menu, bool withPopups);

struct ItemPlace {
    HMENU menu;
    std::size_t index;
};
// The item named by position (MF_BYPOSITION) or by command, searched in pop-up menus too.
std::optional<ItemPlace> FindItem(HMENU menu, UINT item, UINT flags);
MenuItem* ItemAt(const ItemPlace& place);
// An item from AppendMenuA's arguments; nothing when they make no item.
std::optional<MenuItem> MakeItem(UINT flags, UINT_PTR id, LPCSTR text);

}  // namespace win::menu
