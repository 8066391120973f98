/*
 * Owns all menus in one handle table and finds their items by position or by command. Items name
 * their pop-up menus by handle, not by pointer, so each step down a menu tree goes through
 * FindMenu again and a pop-up freed meanwhile is simply not found. MakeItem checks and cleans the
 * arguments before an item is stored, and FindItem yields a place that ItemAt turns into a
 * pointer.
 */
#include "menu/menu_object.h"

#include <memory>

namespace win::menu {

namespace {

// The flags an item keeps; the others only say how a call is to be carried out.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_HILITE | MF_HELP;

// Built on first use, so it is ready even for a call made while other static objects are being set
// up.
handles::HandleTable<MenuObject>& Menus() {
    static handles::HandleTable<MenuObject> menus(handles::HandleKind::Menu);
    return menus;
}

// Searches depth first in item order, so the first of several items with the same command wins.
// The place returned names the nested menu that holds the item, not the menu the search began in.
std::optional<ItemPlace> FindCommand(HMENU menu, UINT command, int depth) {
    const MenuObject* object = FindMenu(menu);
    // Pop-up menus cannot hold their own ancestors through this interface, but a depth limit
    // keeps a malformed tree from recursing for ever.
    if (object == nullptr || depth > 16) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < object->items.size(); ++index) {
        const MenuItem& item = object->items[index];
        if ((item.flags & MF_POPUP) != 0) {
            if (auto inner = FindCommand(item.popup, command, depth + 1)) {
                return inner;
            }
        } else if (!item.IsSeparator() && item.id == command) {
            return ItemPlace{menu, index};
        }
    }
    return std::nullopt;
}

}  // namespace

MenuObject* FindMenu(HMENU menu) {
    return Menus().Find(handles::FromHandle(menu));
}

HMENU AddMenu(bool popup) {
    auto object = std::make_unique<MenuObject>();
    object->popup = popup;
    return handles::ToHandle<HMENU>(Menus().Add(std::move(object)));
}

// The menu leaves the table before its items are walked, so a pop-up that is reached twice is
// freed once and the second call just returns false.
bool FreeMenu(HMENU menu, bool withPopups) {
    std::unique_ptr<MenuObject> object = Menus().Remove(handles::FromHandle(menu));
    if (object == nullptr) {
        return false;
    }
    if (withPopups) {
        for (const MenuItem& item : object->items) {
            if ((item.flags & MF_POPUP) != 0) {
                FreeMenu(item.popup, true);
            }
        }
    }
    return true;
}

// A position counts only within the given menu, while a command is also looked for in its nested
// pop-ups.
std::optional<ItemPlace> FindItem(HMENU menu, UINT item, UINT flags) {
    const MenuObject* object = FindMenu(menu);
    if (object == nullptr) {
        return std::nullopt;
    }
    if ((flags & MF_BYPOSITION) != 0) {
        return item < object->items.size() ? std::optional<ItemPlace>(ItemPlace{menu, item})
                                           : std::nullopt;
    }
    return FindCommand(menu, item, 0);
}

// The pointer leads into the menu's item vector, so inserting or removing items there makes it
// invalid.
MenuItem* ItemAt(const ItemPlace& place) {
    MenuObject* object = FindMenu(place.menu);
    return object != nullptr && place.index < object->items.size() ? &object->items[place.index]
                                                                   : nullptr;
}

std::optional<MenuItem> MakeItem(UINT flags, UINT_PTR id, LPCSTR text) {
    MenuItem item;
    item.flags = flags & kItemFlags;
    if (item.IsSeparator()) {
        // A separator holds no pop-up, and code that walks the items follows popup wherever this
        // flag is set.
        item.flags &= ~MF_POPUP;
        return item;
    }
    if ((flags & MF_POPUP) != 0) {
        // For MF_POPUP the id argument carries the menu handle, which must name a living menu.
        const auto popup = reinterpret_cast<HMENU>(id);
        if (FindMenu(popup) == nullptr) {
            return std::nullopt;
        }
        item.popup = popup;
    } else {
        item.id = id;
    }
    item.text = text != nullptr ? text : "";
    return item;
}

}  // namespace win::menu
