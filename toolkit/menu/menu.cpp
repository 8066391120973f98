/*
 * Wraps a menu handle whose source and ownership are settled once, at construction. Both public
 * constructors reduce their owner to a window handle and meet in the private one; the item methods
 * then pass the stored handle straight to the system.
 */
#include "toolkit/menu/menu.h"

#include "toolkit/application/application.h"
#include "toolkit/dialog/window_handle_of.h"

namespace toolkit {

namespace {

win::UINT ById(int commandId) {
    return static_cast<win::UINT>(commandId);
}

}  // namespace

Menu::Menu(int resourceId, Window* owner)
    : Menu(resourceId, WindowHandleOf(owner), owner != nullptr) {}

Menu::Menu(int resourceId, Dialog* owner)
    : Menu(resourceId, WindowHandleOf(owner), owner != nullptr) {}

Menu::Menu(int resourceId, win::HWND ownerWindow, bool hasOwner)
    : ToolkitObject(KindMenu), owned(hasOwner ? 0 : 1) {
    if (resourceId != 0) {
        // The resource number travels in the low word of a pointer, hence the cut to 16 bits.
        handle = win::LoadMenuA(Application::Instance(),
                                win::MAKEINTRESOURCEA(static_cast<win::WORD>(resourceId & 0xFFFF)));
        if (hasOwner) {
            win::SetMenu(ownerWindow, handle);
        }
    } else {
        // FALSE asks for the window's own copy of the system menu, which can be changed; TRUE
        // would reset it to the standard one.
        handle = win::GetSystemMenu(ownerWindow, win::FALSE);
    }
}

Menu::~Menu() {
    // A menu set on a window is destroyed with that window, so destroying it here as well would
    // free it twice.
    if (handle != nullptr && owned == 1) {
        win::DestroyMenu(handle);
    }
}

win::DWORD Menu::Check(int commandId, int flag) {
    return win::CheckMenuItem(
        handle, ById(commandId),
        win::MF_BYCOMMAND | (flag != 0 ? win::MF_CHECKED : win::MF_UNCHECKED));
}

win::BOOL Menu::Enable(int commandId) {
    return win::EnableMenuItem(handle, ById(commandId), win::MF_BYCOMMAND | win::MF_ENABLED);
}

win::BOOL Menu::Disable(int commandId) {
    return win::EnableMenuItem(handle, ById(commandId),
                               win::MF_BYCOMMAND | win::MF_DISABLED | win::MF_GRAYED);
}

win::BOOL Menu::AppendSeparator() {
    return win::AppendMenuA(handle, win::MF_SEPARATOR, 0, nullptr);
}

win::BOOL Menu::Append(int commandId, const char* text) {
    return win::AppendMenuA(handle, win::MF_STRING, static_cast<win::UINT_PTR>(ById(commandId)),
                            text);
}

}  // namespace toolkit
