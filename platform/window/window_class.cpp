/*
 * Keeps the registered window classes and answers the class calls of the API from them. Register
 * checks a description and copies it into a WindowClass owned by the registry, and Find and
 * Unregister look it up again by name or atom together with the instance. Windows point at their
 * class and count themselves in its windowCount, so a class has to stay in place until that count
 * is back to 0.
 */
#include "window/window_class.h"

#include <strings.h>
#include <algorithm>
#include <cstring>

#include "window/system_classes.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// Extra byte counts beyond this are refused as the mistake they are.
constexpr int kMaxExtraBytes = 4096;

// A name is either text, compared without regard to case, or an atom carried in the pointer's low
// 16 bits, which must not be read as a string.
bool Matches(const WindowClass& windowClass, LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return windowClass.atom == static_cast<ATOM>(reinterpret_cast<UINT_PTR>(name));
    }
    return strcasecmp(windowClass.name.c_str(), name) == 0;
}

bool IsGlobal(const WindowClass& windowClass) {
    return (windowClass.style & CS_GLOBALCLASS) != 0;
}

}  // namespace

LPCSTR WindowClass::MenuName() const {
    if (!menuNameText.empty()) {
        return menuNameText.c_str();
    }
    return menuNameId != 0 ? MAKEINTRESOURCEA(menuNameId) : nullptr;
}

WindowClass* ClassRegistry::Register(const WNDCLASSA& description) {
    const LPCSTR name = description.lpszClassName;
    // The order matters: name[0] may be read only after null and atom values are ruled out.
    if (name == nullptr || IS_INTRESOURCE(name) || name[0] == '\0' ||
        description.lpfnWndProc == nullptr || description.cbClsExtra < 0 ||
        description.cbWndExtra < 0 || description.cbClsExtra > kMaxExtraBytes ||
        description.cbWndExtra > kMaxExtraBytes) {
        return nullptr;
    }
    const bool global = (description.style & CS_GLOBALCLASS) != 0;
    // Two instances may each have a local class of the same name, but a global class shares its
    // name with nobody. With a local "Panel" in instance A, instance B can add its own local
    // "Panel", while a global "Panel" is refused.
    const bool taken = std::any_of(classes.begin(), classes.end(), [&](const auto& existing) {
        return Matches(*existing, name) &&
               (global || IsGlobal(*existing) || existing->instance == description.hInstance);
    });
    // Atoms run from 0xC000 to 0xFFFF and are not reused after Unregister. After 16384 classes the
    // 16-bit counter wraps to 0, which is no valid atom, and registration stops.
    if (taken || nextAtom == 0) {
        return nullptr;
    }
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = name;
    windowClass->atom = nextAtom++;
    windowClass->style = description.style;
    windowClass->procedure = description.lpfnWndProc;
    windowClass->windowExtraBytes = description.cbWndExtra;
    windowClass->instance = description.hInstance;
    windowClass->icon = description.hIcon;
    windowClass->cursor = description.hCursor;
    windowClass->background = description.hbrBackground;
    if (description.lpszMenuName != nullptr) {
        // A menu given by number has no text to copy; the number is kept and MenuName turns it
        // back into a pointer.
        if (IS_INTRESOURCE(description.lpszMenuName)) {
            windowClass->menuNameId =
                static_cast<WORD>(reinterpret_cast<UINT_PTR>(description.lpszMenuName));
        } else {
            windowClass->menuNameText = description.lpszMenuName;
        }
    }
    windowClass->extraBytes.assign(static_cast<std::size_t>(description.cbClsExtra), 0);
    classes.push_back(std::move(windowClass));
    // The class is held by unique_ptr, so this address stays good when the vector grows.
    return classes.back().get();
}

WindowClass* ClassRegistry::Find(LPCSTR name, HINSTANCE instance) const {
    EnsureSystemClasses();
    if (name == nullptr) {
        return nullptr;
    }
    WindowClass* global = nullptr;
    for (const auto& windowClass : classes) {
        if (!Matches(*windowClass, name)) {
            continue;
        }
        // A local match ends the search at once; a global one is only remembered, since a local
        // class may still follow it in the list.
        if (!IsGlobal(*windowClass) && windowClass->instance == instance) {
            return windowClass.get();
        }
        if (IsGlobal(*windowClass) && global == nullptr) {
            global = windowClass.get();
        }
    }
    return global;
}

bool ClassRegistry::Unregister(LPCSTR name, HINSTANCE instance) {
    const auto found = std::find_if(classes.begin(), classes.end(), [&](const auto& windowClass) {
        return Matches(*windowClass, name) &&
               (IsGlobal(*windowClass) || windowClass->instance == instance);
    });
    // Live windows hold a plain pointer to their class, so erasing it under them would leave that
    // pointer dangling.
    if (found == classes.end() || (*found)->windowCount > 0) {
        return false;
    }
    classes.erase(found);
    return true;
}

ClassRegistry& Classes() {
    static ClassRegistry registry;
    return registry;
}

}  // namespace win::window

namespace win {

using window::Classes;
using window::WindowClass;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr) {
        return 0;
    }
    const WindowClass* registered = Classes().Register(*windowClass);
    // 0 can stand for failure because Register hands out no class with atom 0.
    return registered != nullptr ? registered->atom : 0;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    return Classes().Unregister(className, instance) ? TRUE : FALSE;
}

// The menu and class names in the answer point into the class's own strings, so they last no
// longer than the class; the caller must not free them.
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* description) {
    const WindowClass* windowClass = Classes().Find(className, instance);
    if (windowClass == nullptr || description == nullptr) {
        return FALSE;
    }
    *description = WNDCLASSA{windowClass->style,
                             windowClass->procedure,
                             static_cast<int>(windowClass->extraBytes.size()),
                             windowClass->windowExtraBytes,
                             windowClass->instance,
                             windowClass->icon,
                             windowClass->cursor,
                             windowClass->background,
                             windowClass->MenuName(),
                             windowClass->name.c_str()};
    return TRUE;
}

int GetClassNameA(HWND window, LPSTR className, int maxCount) {
    const window::WindowObject* object = window::Tree().Find(window);
    if (object == nullptr || className == nullptr || maxCount <= 0) {
        return 0;
    }
    // One place is kept for the terminator. With maxCount 4 the name "Button" is cut to "But" and
    // the answer is 3; with maxCount 1 the text is empty and the answer is 0.
    const std::size_t length =
        std::min(object->windowClass->name.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(className, object->windowClass->name.data(), length);
    className[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace win
