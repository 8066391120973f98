// What a program reads and writes of a window: its longs, its class's longs, its relations, its
// menu bar. Every call on a dead window fails with 0 / null.
#include <algorithm>

#include "display/display_backend.h"
#include "menu/system_menu.h"
#include "window/extra_bytes.h"
#include "window/window_class.h"
#include "window/window_placement.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// Word is LONG or LONG_PTR, the width of the calling function. With LONG, a handle or pointer is
// cut to its low 32 bits on a 64-bit build.
template <typename Word>
Word ReadLong(const WindowObject& window, int index) {
    switch (index) {
        case GWLP_WNDPROC:
            return static_cast<Word>(reinterpret_cast<LONG_PTR>(window.procedure));
        case GWLP_HINSTANCE:
            return static_cast<Word>(reinterpret_cast<LONG_PTR>(window.instance));
        // One index serves two relations: the parent of a child window, the owner of a top-level
        // one.
        case GWLP_HWNDPARENT:
            return static_cast<Word>(
                reinterpret_cast<LONG_PTR>(window.IsChildWindow() ? window.parent : window.owner));
        case GWLP_ID:
            return static_cast<Word>(window.id);
        case GWL_STYLE:
            // Going through LONG makes the value signed before it is widened: WS_POPUP,
            // 0x80000000, reads as 0xFFFFFFFF80000000 in a 64-bit LONG_PTR.
            return static_cast<Word>(static_cast<LONG>(window.style));
        case GWL_EXSTYLE:
            return static_cast<Word>(static_cast<LONG>(window.exStyle));
        case GWLP_USERDATA:
            return static_cast<Word>(window.userData);
        // Any other index is an offset into the window's extra bytes; one that ReadExtra refuses
        // reads as 0.
        default: {
            Word value = 0;
            return ReadExtra(window.extraBytes, index, value) ? value : 0;
        }
    }
}

// A style change is announced with WM_STYLECHANGING, which may adjust it, and WM_STYLECHANGED.
// Like the original, it neither shows, hides nor lays out the frame again: SetWindowPos with
// SWP_FRAMECHANGED does that.
LONG_PTR ChangeStyle(HWND handle, int index, DWORD style) {
    // The caller has already found the window, so this lookup is not checked.
    WindowObject* window = Tree().Find(handle);
    DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
    STYLESTRUCT change{field, style};
    SendMessageA(handle, WM_STYLECHANGING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    // The window procedure may have destroyed the window while it handled the message, so the
    // earlier pointer and the reference into it are not used again.
    window = Tree().Find(handle);
    if (window == nullptr) {
        return 0;
    }
    DWORD& target = index == GWL_STYLE ? window->style : window->exStyle;
    // What is stored is the style left in the structure, not the argument, so that a change made
    // during WM_STYLECHANGING takes effect.
    target = change.styleNew;
    SendMessageA(handle, WM_STYLECHANGED, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG>(change.styleOld);
}

// Shared by both widths of SetWindowLong, answering the previous value. 0 is also the answer on
// failure, so a caller cannot tell that from a previous value of 0.
template <typename Word>
Word WriteLong(HWND handle, int index, Word value) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return 0;
    }
    Word previous = ReadLong<Word>(*window, index);
    switch (index) {
        case GWLP_WNDPROC:
            // A window without a procedure could not be sent messages, so null is refused and the
            // old procedure stays.
            if (value == 0) {
                return 0;
            }
            window->procedure = reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(value));
            return previous;
        case GWLP_HINSTANCE:
            window->instance = reinterpret_cast<HINSTANCE>(static_cast<LONG_PTR>(value));
            return previous;
        case GWLP_HWNDPARENT:
            // A child's parent is not changed through this index; for a top-level window the value
            // is its new owner.
            if (window->IsChildWindow()) {
                return 0;
            }
            // The handle is stored without a check that it names a window, which is why GetParent,
            // GetWindow and GetAncestor look the owner up before they use it.
            window->owner = reinterpret_cast<HWND>(static_cast<LONG_PTR>(value));
            return previous;
        case GWLP_ID:
            window->id = static_cast<LONG_PTR>(value);
            return previous;
        case GWL_STYLE:
        case GWL_EXSTYLE:
            // The previous style comes from ChangeStyle, since this change sends messages and the
            // window may be gone when they return.
            return static_cast<Word>(
                ChangeStyle(handle, index, static_cast<DWORD>(static_cast<LONG>(value))));
        case GWLP_USERDATA:
            window->userData = static_cast<LONG_PTR>(value);
            return previous;
        default:
            return ExchangeExtra(window->extraBytes, index, value, previous) ? previous : 0;
    }
}

}  // namespace

}  // namespace win::window

namespace win {

using window::Tree;
using window::WindowObject;

LONG_PTR GetWindowLongPtrA(HWND handle, int index) {
    const WindowObject* window = Tree().Find(handle);
    return window != nullptr ? window::ReadLong<LONG_PTR>(*window, index) : 0;
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    return window::WriteLong<LONG_PTR>(handle, index, value);
}

LONG GetWindowLongA(HWND handle, int index) {
    const WindowObject* window = Tree().Find(handle);
    return window != nullptr ? window::ReadLong<LONG>(*window, index) : 0;
}

LONG SetWindowLongA(HWND handle, int index, LONG value) {
    return window::WriteLong<LONG>(handle, index, value);
}

// Reads from the class the window was made with, so all windows of that class get the same
// answers.
UINT_PTR GetClassLongPtrA(HWND handle, int index) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return 0;
    }
    const window::WindowClass& windowClass = *window->windowClass;
    switch (index) {
        case GCL_MENUNAME:
            // This is a pointer to the menu's text or, for a menu given by number, that number
            // itself.
            return reinterpret_cast<UINT_PTR>(windowClass.MenuName());
        case GCLP_HBRBACKGROUND:
            return reinterpret_cast<UINT_PTR>(windowClass.background);
        case GCLP_HCURSOR:
            return reinterpret_cast<UINT_PTR>(windowClass.cursor);
        case GCLP_HICON:
            return reinterpret_cast<UINT_PTR>(windowClass.icon);
        case GCLP_HMODULE:
            return reinterpret_cast<UINT_PTR>(windowClass.instance);
        case GCL_CBWNDEXTRA:
            return static_cast<UINT_PTR>(windowClass.windowExtraBytes);
        case GCL_CBCLSEXTRA:
            return windowClass.extraBytes.size();
        case GCLP_WNDPROC:
            return reinterpret_cast<UINT_PTR>(windowClass.procedure);
        case GCL_STYLE:
            return windowClass.style;
        default: {
            UINT_PTR value = 0;
            // Indexes without a case are offsets into the class's extra bytes, which are separate
            // from those of its windows.
            return window::ReadExtra(windowClass.extraBytes, index, value) ? value : 0;
        }
    }
}

// Writes to the shared class, so the change reaches the other windows of the class too, wherever
// the class is consulted.
UINT_PTR SetClassLongPtrA(HWND handle, int index, LONG_PTR value) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return 0;
    }
    window::WindowClass& windowClass = *window->windowClass;
    // The desktop's class cannot be changed, though it can be read.
    if (window->desktop) {
        return 0;
    }
    const UINT_PTR previous = GetClassLongPtrA(handle, index);
    switch (index) {
        case GCLP_HBRBACKGROUND:
            windowClass.background = reinterpret_cast<HBRUSH>(value);
            return previous;
        case GCLP_HCURSOR:
            windowClass.cursor = reinterpret_cast<HCURSOR>(value);
            return previous;
        case GCLP_HICON:
            windowClass.icon = reinterpret_cast<HICON>(value);
            return previous;
        case GCL_STYLE:
            windowClass.style = static_cast<UINT>(value);
            return previous;
        case GCLP_WNDPROC:
            if (value == 0) {
                return 0;
            }
            // Windows that exist already keep their procedure, because each took a copy when it
            // was made; the new one goes to windows created from now on.
            windowClass.procedure = reinterpret_cast<WNDPROC>(value);
            return previous;
        default: {
            UINT_PTR old = 0;
            return window::ExchangeExtra(windowClass.extraBytes, index,
                                         static_cast<UINT_PTR>(value), old)
                       ? old
                       : 0;
        }
    }
}

BOOL IsWindow(HWND window) {
    return Tree().Find(window) != nullptr ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
    return Tree().Desktop();
}

// For a child this is its parent, for a popup its owner. An overlapped window answers null even
// when it has an owner; GetWindow with GW_OWNER tells that one.
HWND GetParent(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return nullptr;
    }
    if (window->IsChildWindow()) {
        return window->parent;
    }
    // The owner may have been destroyed or set to a handle that was never a window, so it is
    // answered only while the tree knows it.
    return window->HasStyle(WS_POPUP) && Tree().Find(window->owner) != nullptr ? window->owner
                                                                               : nullptr;
}

HWND GetWindow(HWND handle, UINT command) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->desktop) {
        return nullptr;
    }
    if (command == GW_OWNER) {
        return window->IsChildWindow() || Tree().Find(window->owner) == nullptr ? nullptr
                                                                                : window->owner;
    }
    if (command == GW_CHILD) {
        return window->children.empty() ? nullptr : window->children.front();
    }
    if (command == GW_ENABLEDPOPUP) {
        // The first owned window that is both visible and enabled wins, in the order the tree
        // lists them; with none the answer is null.
        for (const HWND owned : Tree().OwnedBy(handle)) {
            if (IsWindowVisible(owned) != FALSE && IsWindowEnabled(owned) != FALSE) {
                return owned;
            }
        }
        return nullptr;
    }
    // Siblings are a list in which GW_HWNDNEXT moves towards the back and GW_HWNDPREV towards the
    // front. For the list A, B, C, the window after B is C, and the one before A is null.
    const auto& siblings = Tree().SiblingsOf(*window);
    const auto self = std::find(siblings.begin(), siblings.end(), handle);
    switch (command) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return self + 1 < siblings.end() ? *(self + 1) : nullptr;
        case GW_HWNDPREV:
            return self > siblings.begin() ? *(self - 1) : nullptr;
        default:
            return nullptr;
    }
}

HWND GetAncestor(HWND handle, UINT flags) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->desktop) {
        return nullptr;
    }
    switch (flags) {
        case GA_PARENT:
            // Unlike GetParent, this does not answer an owner: the parent of any top-level window
            // is the desktop.
            return window->IsChildWindow() ? window->parent : Tree().Desktop();
        case GA_ROOT:
            return Tree().TopLevelOf(handle)->handle;
        case GA_ROOTOWNER: {
            const WindowObject* root = Tree().TopLevelOf(handle);
            // Owners cannot form a loop through creation, but a program may set them.
            for (int depth = 0; depth < 64 && Tree().Find(root->owner) != nullptr; ++depth) {
                // The step limit ends the walk even in a ring. If two windows own each other, 64
                // steps come back to the one it began with.
                root = Tree().Find(root->owner);
            }
            return root->handle;
        }
        default:
            return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND window) {
    return parent != nullptr && Tree().IsDescendant(parent, window) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (Tree().Find(window) == nullptr) {
        return FALSE;
    }
    // The text goes through the window procedure rather than into the window directly, so a
    // control can keep or draw it in its own way.
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR text, int maxCount) {
    if (text == nullptr || maxCount <= 0) {
        return 0;
    }
    // The buffer is made an empty string first, so the caller has terminated text even when the
    // window does not exist.
    text[0] = '\0';
    if (Tree().Find(window) == nullptr) {
        return 0;
    }
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window) {
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

HMENU GetMenu(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    // A child window has no menu bar; the menu argument of its creation was taken as its id.
    return window != nullptr && !window->IsChildWindow() ? window->menu : nullptr;
}

BOOL SetMenu(HWND handle, HMENU menu) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->IsChildWindow() || window->desktop) {
        return FALSE;
    }
    // The menu is stored before the frame is laid out again, so that GetMenu already answers the
    // new one while those messages run.
    window->menu = menu;
    menu::MenuBarSet(handle, menu);
    // A menu bar coming or going changes the room left for the client area. The flags leave
    // position, size, order and activation alone and ask just for a new frame.
    return SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win
