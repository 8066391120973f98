// The window handle of a window or dialog object that something else binds to (an owner, a
// parent), read once; none for a null object.
#pragma once

#include "toolkit/dialog/dialog.h"
#include "toolkit/window/window.h"

namespace toolkit {

inline win::HWND WindowHandleOf(const Window* object) {
    return object != nullptr ? object->GetWindowHandle() : nullptr;
}

inline win::HWND WindowHandleOf(const Dialog* object) {
    return object != nullptr ? object->GetWindowHandle() : nullptr;
}

}  // namespace toolkit
