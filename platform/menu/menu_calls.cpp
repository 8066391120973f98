// The menu calls: making, changing and asking menus.
#include <algorithm>
#include <cstring>

#include "menu/menu_object.h"

namespace win::menu {

namespace {

// A change to a menu that a window shows is shown at once.
void Changed(HMENU menu) {
    const MenuObject* object = FindMenu(menu);
    if (object != nullptr && object->shownBy != nullptr) {
        DrawMenuBar(object->shownBy);
    }
}

// A pop-up item packs its state differently: the low byte keeps its flags and the next byte holds
// the number of items in the pop-up. MF_POPUP (0x10) with three items gives 0x0310. A pop-up whose
// handle is no longer found counts as empty, and larger counts stop at 255 so that they stay
// within their byte.
UINT StateOf(const MenuItem& item) {
    UINT state = item.flags;
    if ((item.flags & MF_POPUP) != 0) {
        const MenuObject* popup = FindMenu(item.popup);
        const auto count = popup != nullptr ? popup->items.size() : 0;
        state = (state & 0xFF) | static_cast<UINT>(std::min<std::size_t>(count, 0xFF) << 8);
    }
    return state;
}

// Puts the item's state bits given by mask to flags; the previous state, or -1 for no item.
LONG ChangeState(HMENU menu, UINT item, UINT flags, UINT mask) {
    // The flags serve twice: MF_BYPOSITION tells FindItem how to read item, and the bits under
    // mask become the new state.
    const auto place = FindItem(menu, item, flags);
    MenuItem* found = place ? ItemAt(*place) : nullptr;
    if (found == nullptr) {
        return -1;
    }
    const UINT previous = found->flags & mask;
    found->flags = (found->flags & ~mask) | (flags & mask);
    // Redraws only on a real change. The item may sit in a nested pop-up while the window shows
    // the menu the caller passed, so both are tried.
    if (previous != (flags & mask)) {
        Changed(place->menu);
        Changed(menu);
    }
    return static_cast<LONG>(previous);
}

// An index past the end appends: 9 in a menu of three items becomes 3. A bad handle or an item
// that cannot be made leaves the menu as it was. Inserting can move the stored items, so a
// MenuItem pointer taken earlier must not be used afterwards.
bool Insert(HMENU menu, std::size_t index, UINT flags, UINT_PTR id, LPCSTR text) {
    MenuObject* object = FindMenu(menu);
    std::optional<MenuItem> item = MakeItem(flags, id, text);
    if (object == nullptr || !item) {
        return false;
    }
    index = std::min(index, object->items.size());
    object->items.insert(object->items.begin() + static_cast<std::ptrdiff_t>(index),
                         std::move(*item));
    Changed(menu);
    return true;
}

bool Remove(HMENU menu, UINT position, UINT flags, bool destroyPopup) {
    const auto place = FindItem(menu, position, flags);
    if (!place) {
        return false;
    }
    MenuObject* object = FindMenu(place->menu);
    // Copied because the erase destroys the stored item, while its pop-up handle is still needed
    // below.
    const MenuItem item = object->items[place->index];
    object->items.erase(object->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    if (destroyPopup && (item.flags & MF_POPUP) != 0) {
        FreeMenu(item.popup, true);
    }
    Changed(place->menu);
    return true;
}

}  // namespace

}  // namespace win::menu

namespace win {

using menu::FindItem;
using menu::FindMenu;
using menu::ItemAt;

HMENU CreateMenu() {
    return menu::AddMenu(false);
}

HMENU CreatePopupMenu() {
    return menu::AddMenu(true);
}

BOOL DestroyMenu(HMENU menuHandle) {
    return menu::FreeMenu(menuHandle, true) ? TRUE : FALSE;
}

// A handle counts as a menu just as long as the table still finds it, so this turns FALSE once the
// menu is destroyed.
BOOL IsMenu(HMENU menuHandle) {
    return FindMenu(menuHandle) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU menuHandle, UINT flags, UINT_PTR id, LPCSTR text) {
    const menu::MenuObject* object = FindMenu(menuHandle);
    return object != nullptr && menu::Insert(menuHandle, object->items.size(), flags, id, text)
               ? TRUE
               : FALSE;
}

// By command, the new item goes in front of the one found, in whichever nested menu holds it. When
// no item has that command, it goes to the end of menuHandle itself.
BOOL InsertMenuA(HMENU menuHandle, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    const menu::MenuObject* object = FindMenu(menuHandle);
    if (object == nullptr) {
        return FALSE;
    }
    std::size_t index = object->items.size();
    HMENU target = menuHandle;
    if ((flags & MF_BYPOSITION) != 0) {
        // Not checked against the item count here, since Insert limits it to the end of the menu.
        index = position;
    } else if (const auto place = FindItem(menuHandle, position, flags)) {
        target = place->menu;
        index = place->index;
    }
    return menu::Insert(target, index, flags, id, text) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU menuHandle, UINT position, UINT flags) {
    return menu::Remove(menuHandle, position, flags, true) ? TRUE : FALSE;
}

// Unlike DeleteMenu, this leaves a removed pop-up in the handle table, so the caller can attach it
// again and has to destroy it when done.
BOOL RemoveMenu(HMENU menuHandle, UINT position, UINT flags) {
    return menu::Remove(menuHandle, position, flags, false) ? TRUE : FALSE;
}

// MF_ENABLED is zero, so flags with neither of the two bits enable the item. The result is the
// previous value of these bits, or -1 when the item is not found.
BOOL EnableMenuItem(HMENU menuHandle, UINT item, UINT flags) {
    return menu::ChangeState(menuHandle, item, flags, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menuHandle, UINT item, UINT flags) {
    return static_cast<DWORD>(menu::ChangeState(menuHandle, item, flags, MF_CHECKED));
}

int GetMenuItemCount(HMENU menuHandle) {
    const menu::MenuObject* object = FindMenu(menuHandle);
    return object != nullptr ? static_cast<int>(object->items.size()) : -1;
}

UINT GetMenuState(HMENU menuHandle, UINT item, UINT flags) {
    const auto place = FindItem(menuHandle, item, flags);
    const menu::MenuItem* found = place ? ItemAt(*place) : nullptr;
    return found != nullptr ? menu::StateOf(*found) : static_cast<UINT>(-1);
}

// A pop-up item has a menu handle in place of a command, so it gives -1 just as a position out of
// range does.
UINT GetMenuItemID(HMENU menuHandle, int position) {
    const menu::MenuObject* object = FindMenu(menuHandle);
    if (object == nullptr || position < 0 ||
        static_cast<std::size_t>(position) >= object->items.size()) {
        return static_cast<UINT>(-1);
    }
    const menu::MenuItem& item = object->items[static_cast<std::size_t>(position)];
    return (item.flags & MF_POPUP) != 0 ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

HMENU GetSubMenu(HMENU menuHandle, int position) {
    const menu::MenuObject* object = FindMenu(menuHandle);
    if (object == nullptr || position < 0 ||
        static_cast<std::size_t>(position) >= object->items.size()) {
        return nullptr;
    }
    const menu::MenuItem& item = object->items[static_cast<std::size_t>(position)];
    return (item.flags & MF_POPUP) != 0 ? item.popup : nullptr;
}

// Without a buffer this returns the full text length and copies nothing, so a caller can ask for
// the size first. Otherwise maxCount includes the terminator: "Open" with maxCount 4 is stored as
// "Ope" and returns 3.
int GetMenuStringA(HMENU menuHandle, UINT item, LPSTR text, int maxCount, UINT flags) {
    const auto place = FindItem(menuHandle, item, flags);
    const menu::MenuItem* found = place ? ItemAt(*place) : nullptr;
    if (found == nullptr) {
        return 0;
    }
    if (text == nullptr || maxCount <= 0) {
        return static_cast<int>(found->text.size());
    }
    const std::size_t length = std::min(found->text.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(text, found->text.data(), length);
    text[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace win
