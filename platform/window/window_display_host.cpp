/*
 * Answers a display backend's questions about windows and passes its input on to the window
 * manager. Lookups go to the window tree, the canvases and the icons, while mouse and key events
 * go unchanged to the shared input router. The host holds no state of its own, so one instance
 * serves throughout.
 */
#include "window/window_display_host.h"

#include <utility>

#include "icon/icon_table.h"
#include "window/focus_activation.h"
#include "window/input_router.h"
#include "window/window_icon.h"
#include "window/window_painting.h"
#include "window/window_tree.h"

namespace win::window {

gdi::WindowCanvas* WindowDisplayHost::CanvasOf(HWND topLevel) {
    // The qualifier is needed: a bare CanvasOf would find this member first.
    return window::CanvasOf(topLevel);
}

std::vector<HWND> WindowDisplayHost::OwnedWindows(HWND owner) const {
    return Tree().OwnedBy(owner);
}

// At the standard icon size.
std::optional<display::IconPixels> WindowDisplayHost::IconOf(HWND topLevel) const {
    const WindowObject* object = Tree().Find(topLevel);
    if (object == nullptr) {
        return std::nullopt;
    }
    icon::StraightPicture picture =
        icon::IconStraightPicture(ShownIcon(*object), GetSystemMetrics(SM_CXICON));
    // No pixels means no icon to show, the same answer as for an unknown window.
    if (picture.argb.empty()) {
        return std::nullopt;
    }
    return display::IconPixels{picture.width, picture.height, std::move(picture.argb)};
}

void WindowDisplayHost::MoveMouse(POINT position) {
    Input().MoveMouse(position);
}

void WindowDisplayHost::PressButton(display::MouseButton button, POINT position,
                                    std::uint32_t serverTime) {
    Input().PressButton(button, position, serverTime);
}

void WindowDisplayHost::ReleaseButton(display::MouseButton button, POINT position) {
    Input().ReleaseButton(button, position);
}

void WindowDisplayHost::Key(int virtualKey, bool down, char character) {
    Input().Key(virtualKey, down, character);
}

void WindowDisplayHost::ActivationLeft() {
    // The activation has left for something outside the program, so no window here becomes active
    // in its place.
    Activate(nullptr, WA_INACTIVE);
}

WindowDisplayHost& TheDisplayHost() {
    static WindowDisplayHost host;
    return host;
}

}  // namespace win::window
