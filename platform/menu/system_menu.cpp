/*
 * Keeps a system menu for a window once one is first asked for, and turns clicks and Alt keys on
 * the frame into opened menus and posted commands. SystemMenuOf makes the menu and records it in a
 * map shared by the whole file; OpenSystemMenu tracks it and posts the choice as WM_SYSCOMMAND.
 * Two separate things refuse a command: the item's own greyed state, read by SystemCommandEnabled,
 * and the window's current style, read by RefusedByState while the menu is tracked. ForgetMenusOf
 * has to run when a window goes, or its map entry would outlive it.
 */
#include "menu/system_menu.h"

#include <unordered_map>

#include "menu/menu_bar.h"
#include "menu/menu_object.h"
#include "menu/popup_menu.h"
#include "text/mnemonic.h"

namespace win::menu {

namespace {

// The system menus made so far, by window.
std::unordered_map<HWND, HMENU>& SystemMenus() {
    static std::unordered_map<HWND, HMENU> menus;
    return menus;
}

HMENU MadeSystemMenu(HWND window) {
    const auto found = SystemMenus().find(window);
    return found != SystemMenus().end() ? found->second : nullptr;
}

// Does nothing for a window with no recorded menu, so callers need not ask first. The entry is
// erased last because the handle to free is read from it.
void FreeSystemMenu(HWND window) {
    const auto found = SystemMenus().find(window);
    if (found != SystemMenus().end()) {
        FreeMenu(found->second, true);
        SystemMenus().erase(found);
    }
}

struct StandardItem {
    UINT command;
    const char* text;
};

// A window with boxes or a sizing frame gets the whole menu; a plain dialog only Move and Close.
HMENU MakeSystemMenu(DWORD style) {
    const HMENU menu = AddMenu(true);
    // An overlapped window has no style bit of its own, so it is known by having neither WS_POPUP
    // nor WS_CHILD. A popup with only WS_SYSMENU gets Move and Close; the same popup with
    // WS_MINIMIZEBOX gets all the entries.
    const bool full = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) != 0 ||
                      (style & (WS_POPUP | WS_CHILD)) == 0;
    static constexpr StandardItem kFull[] = {
        {SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
        {SC_MINIMIZE, "Mi&nimize"}, {SC_MAXIMIZE, "Ma&ximize"},
    };
    if (full) {
        for (const StandardItem& item : kFull) {
            AppendMenuA(menu, MF_STRING, item.command, item.text);
        }
    } else {
        AppendMenuA(menu, MF_STRING, SC_MOVE, "&Move");
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}

// What the window's state refuses, whatever the menu says: Restore of a normal window, Size
// without a sizing frame, the boxes the style lacks.
bool RefusedByState(HWND handle, UINT_PTR command) {
    // The style is read on every call, so the answer follows the window's state at that moment and
    // nothing in the menu itself has to be updated.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE));
    const bool minimized = (style & WS_MINIMIZE) != 0;
    const bool maximized = (style & WS_MAXIMIZE) != 0;
    switch (command) {
        case SC_RESTORE:
            return !minimized && !maximized;
        case SC_MOVE:
            return maximized;
        case SC_SIZE:
            return (style & WS_THICKFRAME) == 0 || minimized || maximized;
        case SC_MINIMIZE:
            return (style & WS_MINIMIZEBOX) == 0 || minimized;
        case SC_MAXIMIZE:
            return (style & WS_MAXIMIZEBOX) == 0 || maximized;
        case SC_CLOSE:
            return (GetClassLongPtrA(handle, GCL_STYLE) & CS_NOCLOSE) != 0;
        default:
            return false;
    }
}

HWND RootOf(HWND handle) {
    return GetAncestor(handle, GA_ROOT);
}

}  // namespace

HMENU SystemMenuOf(HWND handle) {
    const auto style = static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE));
    if ((style & WS_SYSMENU) == 0) {
        return nullptr;  // none, or no window
    }
    // Covers both a first request and a recorded handle whose menu no longer exists; in the second
    // case the new menu replaces the old entry.
    if (FindMenu(MadeSystemMenu(handle)) == nullptr) {
        const HMENU menu = MakeSystemMenu(style);
        FindMenu(menu)->shownBy = handle;
        SystemMenus()[handle] = menu;
    }
    return MadeSystemMenu(handle);
}

bool SystemCommandEnabled(HWND handle, UINT command) {
    if (IsWindow(handle) == FALSE) {
        return false;
    }
    // The low four bits of a WM_SYSCOMMAND value belong to the system, so they are masked off
    // before the search: 0xF012 looks for 0xF010, SC_MOVE. Only a menu already made is consulted;
    // asking does not make one.
    const auto place = FindItem(MadeSystemMenu(handle), command & 0xFFF0, MF_BYCOMMAND);
    const MenuItem* item = place ? ItemAt(*place) : nullptr;
    // A command without an entry in the menu is not refused here.
    return item == nullptr || !item->IsGrayed();
}

void OpenSystemMenu(HWND handle, bool byKeyboard) {
    const HWND root = RootOf(handle);
    const HMENU menu = SystemMenuOf(root);
    if (menu == nullptr) {
        return;
    }
    // Sent, not posted, so the window can change or grey its items before they are shown.
    SendMessageA(root, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    RECT frame{};
    GetWindowRect(root, &frame);
    TrackRequest request;
    request.menu = menu;
    request.owner = root;
    request.byKeyboard = byKeyboard;
    request.refused = [root](UINT_PTR command) { return RefusedByState(root, command); };
    if (IsIconic(root) != FALSE) {
        // With bottom alignment this point is the menu's lower left corner, so the menu opens
        // upwards from the icon's top edge.
        request.at = POINT{frame.left, frame.top};
        request.flags = TPM_BOTTOMALIGN;
    } else {
        const int frameWidth = GetSystemMetrics(SM_CXFRAME);
        // Just under the caption: a frame at (100, 50) with a 4 pixel border and a 20 pixel
        // caption puts the menu at (104, 74).
        request.at =
            POINT{frame.left + frameWidth, frame.top + frameWidth + GetSystemMetrics(SM_CYCAPTION)};
    }
    const UINT_PTR command = TrackMenu(request);
    if (command != 0) {
        // Posted so that the command runs from the window's message loop, after tracking has
        // ended.
        PostMessageA(root, WM_SYSCOMMAND, command, 0);
    }
}

void ClickMenuBar(HWND window, const RECT& bar, POINT screen) {
    const auto item = MenuBarItemAt(window, bar, screen);
    if (GetMenu(window) == nullptr || !item) {
        return;
    }
    OpenMenuBarItem(window, bar, *item, false);
}

void KeyMenu(HWND window, const RECT& bar, char character) {
    // Tested before the menu bar, so no mnemonic there can take a space or a hyphen.
    if (character == ' ' || character == '-') {
        OpenSystemMenu(window, true);
        return;
    }
    const MenuObject* menu = FindMenu(GetMenu(window));
    if (menu == nullptr) {
        return;
    }
    // When two items share a mnemonic, the first one opens.
    for (std::size_t index = 0; index < menu->items.size(); ++index) {
        if (text::HasMnemonic(menu->items[index].text, character)) {
            OpenMenuBarItem(window, bar, index, true);
            return;
        }
    }
}

void MenuBarSet(HWND handle, HMENU menu) {
    if (MenuObject* object = FindMenu(menu)) {
        object->shownBy = handle;
    }
}

void ForgetMenusOf(HWND handle, HMENU menuBar) {
    FreeSystemMenu(handle);
    FreeMenu(menuBar, true);
}

}  // namespace win::menu

namespace win {

HMENU GetSystemMenu(HWND handle, BOOL revert) {
    if (IsWindow(handle) == FALSE) {
        return nullptr;
    }
    // Reverting only drops the recorded menu and returns null; the next request builds a standard
    // one from the style the window has then.
    if (revert != FALSE) {
        menu::FreeSystemMenu(handle);
        // The frame's boxes show what the system menu allows.
        DrawMenuBar(handle);
        return nullptr;
    }
    return menu::SystemMenuOf(handle);
}

}  // namespace win
