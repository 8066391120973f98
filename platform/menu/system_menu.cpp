#include "menu/system_menu.h"

#include "menu/menu_bar.h"
#include "menu/menu_object.h"
#include "menu/popup_menu.h"
#include "text/mnemonic.h"
#include "window/non_client_painter.h"
#include "window/window_tree.h"

namespace win::menu {

namespace {

struct StandardItem {
    UINT command;
    const char* text;
};

// A window with boxes or a sizing frame gets the whole menu; a plain dialog only Move and Close.
HMENU MakeSystemMenu(DWORD style) {
    const HMENU menu = AddMenu(true);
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
    window::WindowObject* window = window::Tree().Find(handle);
    if (window == nullptr || (window->style & WS_SYSMENU) == 0) {
        return nullptr;
    }
    if (FindMenu(window->systemMenu) == nullptr) {
        window->systemMenu = MakeSystemMenu(window->style);
        FindMenu(window->systemMenu)->shownBy = handle;
    }
    return window->systemMenu;
}

bool SystemCommandEnabled(HWND handle, UINT command) {
    const window::WindowObject* window = window::Tree().Find(handle);
    if (window == nullptr) {
        return false;
    }
    const auto place = FindItem(window->systemMenu, command & 0xFFF0, MF_BYCOMMAND);
    const MenuItem* item = place ? ItemAt(*place) : nullptr;
    return item == nullptr || !item->IsGrayed();
}

void OpenSystemMenu(HWND handle, bool byKeyboard) {
    const HWND root = RootOf(handle);
    const HMENU menu = SystemMenuOf(root);
    if (menu == nullptr) {
        return;
    }
    SendMessageA(root, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    RECT frame{};
    GetWindowRect(root, &frame);
    TrackRequest request;
    request.menu = menu;
    request.owner = root;
    request.byKeyboard = byKeyboard;
    request.refused = [root](UINT_PTR command) { return RefusedByState(root, command); };
    if (IsIconic(root) != FALSE) {
        request.at = POINT{frame.left, frame.top};
        request.flags = TPM_BOTTOMALIGN;
    } else {
        const int frameWidth = GetSystemMetrics(SM_CXFRAME);
        request.at =
            POINT{frame.left + frameWidth, frame.top + frameWidth + GetSystemMetrics(SM_CYCAPTION)};
    }
    const UINT_PTR command = TrackMenu(request);
    if (command != 0) {
        PostMessageA(root, WM_SYSCOMMAND, command, 0);
    }
}

void ClickMenuBar(HWND handle, POINT screen) {
    const HWND root = RootOf(handle);
    const HMENU menu = GetMenu(root);
    const auto item = MenuBarItemAt(root, screen);
    if (menu == nullptr || !item) {
        return;
    }
    OpenMenuBarItem(root, *item, false);
}

void KeyMenu(HWND handle, char character) {
    const HWND root = RootOf(handle);
    if (character == ' ' || character == '-') {
        OpenSystemMenu(root, true);
        return;
    }
    const MenuObject* bar = FindMenu(GetMenu(root));
    if (bar == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < bar->items.size(); ++index) {
        if (text::HasMnemonic(bar->items[index].text, character)) {
            OpenMenuBarItem(root, index, true);
            return;
        }
    }
}

void MenuBarSet(HWND handle, HMENU menu) {
    if (MenuObject* object = FindMenu(menu)) {
        object->shownBy = handle;
    }
}

void ForgetMenusOf(HWND handle) {
    window::WindowObject* window = window::Tree().Find(handle);
    if (window == nullptr) {
        return;
    }
    FreeMenu(window->systemMenu, true);
    window->systemMenu = nullptr;
    if (!window->IsChildWindow()) {
        FreeMenu(window->menu, true);
        window->menu = nullptr;
    }
}

}  // namespace win::menu

namespace win {

HMENU GetSystemMenu(HWND handle, BOOL revert) {
    window::WindowObject* window = window::Tree().Find(handle);
    if (window == nullptr) {
        return nullptr;
    }
    if (revert != FALSE) {
        menu::FreeMenu(window->systemMenu, true);
        window->systemMenu = nullptr;
        window::RedrawFrame(handle);
        return nullptr;
    }
    return menu::SystemMenuOf(handle);
}

}  // namespace win
