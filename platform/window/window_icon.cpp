/*
 * Keeps a window's own big and small icons and picks the one to show, falling back to the class
 * icon. Setting an icon repaints a minimised window, and the display is told when a top-level
 * window's icon changes.
 */
#include "window/window_icon.h"

#include "display/display_backend.h"
#include "window/paint_scheduler.h"
#include "window/window_class.h"
#include "window/window_tree.h"

namespace win::window {

HICON ShownIcon(const WindowObject& window) {
    if (window.bigIcon != nullptr) {
        return window.bigIcon;
    }
    if (window.smallIcon != nullptr) {
        return window.smallIcon;
    }
    return window.windowClass != nullptr ? window.windowClass->icon : nullptr;
}

LRESULT SetOwnIcon(HWND handle, WPARAM kind, HICON icon) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || (kind != ICON_BIG && kind != ICON_SMALL)) {
        return 0;
    }
    // A reference, so the old icon can be read and the new one stored in the same slot; null
    // clears it and lets ShownIcon fall through to the next choice.
    HICON& slot = kind == ICON_BIG ? window->bigIcon : window->smallIcon;
    const HICON previous = slot;
    slot = icon;
    if (window->IsMinimized()) {
        InvalidateClient(handle, nullptr, true);
    }
    if (!window->IsChildWindow() && !window->desktop && previous != icon) {
        display::CurrentDisplay().WindowIconChanged(handle);
    }
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT OwnIcon(const WindowObject& window, WPARAM kind) {
    return reinterpret_cast<LRESULT>(kind == ICON_BIG ? window.bigIcon : window.smallIcon);
}

}  // namespace win::window
