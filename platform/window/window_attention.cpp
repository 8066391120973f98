/*
 * Raises and withdraws a window's request for the user's attention and flashes its caption.
 * FlashWindow fills a FLASHWINFO and hands it to FlashWindowEx, which redraws the caption, raises
 * the request or, on FLASHW_STOP, withdraws it. The window's wantsAttention flag keeps the display
 * from being told twice; on a child window the flag changes but the display hears nothing.
 */
#include "window/window_attention.h"

#include "display/display_backend.h"
#include "window/focus_activation.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// A window that is active and shown whole has the user's eyes already.
bool InFront(const WindowObject& window) {
    return Focus().active == window.handle && !window.IsMinimized();
}

void AskForAttention(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->wantsAttention || InFront(*window)) {
        return;
    }
    window->wantsAttention = true;
    if (!window->IsChildWindow()) {
        display::CurrentDisplay().WindowWantsAttention(handle, true);
    }
}

// The caption flashes as the platform draws it for (in)activation: through WM_NCACTIVATE.
void DrawCaptionAs(HWND handle, bool active) {
    SendMessageA(handle, WM_NCACTIVATE, active ? TRUE : FALSE, 0);
}

}  // namespace

void EndAttentionRequest(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || !window->wantsAttention) {
        return;
    }
    window->wantsAttention = false;
    if (!window->IsChildWindow()) {
        display::CurrentDisplay().WindowWantsAttention(handle, false);
    }
}

}  // namespace win::window

namespace win {

using window::Tree;
using window::WindowObject;

BOOL FlashWindow(HWND handle, BOOL invert) {
    FLASHWINFO info{sizeof(FLASHWINFO), handle, invert != FALSE ? FLASHW_ALL : FLASHW_STOP, 1, 0};
    return FlashWindowEx(&info);
}

BOOL FlashWindowEx(PFLASHWINFO info) {
    if (info == nullptr || info->cbSize != sizeof(FLASHWINFO)) {
        return FALSE;
    }
    const HWND handle = info->hwnd;
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // Read before anything is redrawn: the answer is the caption's state before the call, and
    // WM_NCACTIVATE may change it.
    const BOOL wasActive = window->captionActive ? TRUE : FALSE;
    if (info->dwFlags == FLASHW_STOP) {
        window::EndAttentionRequest(handle);
        // Stopping leaves the caption as the real activation has it, whichever half of a flash was
        // last drawn.
        window::DrawCaptionAs(handle, window::Focus().active == handle);
        return wasActive;
    }
    // FLASHW_TIMERNOFG is two bits, 0xC, and contains FLASHW_TIMER, 0x4, so the whole mask is
    // compared; a plain FLASHW_TIMER does not leave here.
    if ((info->dwFlags & FLASHW_TIMERNOFG) == FLASHW_TIMERNOFG && window::InFront(*window)) {
        return wasActive;
    }
    if ((info->dwFlags & FLASHW_CAPTION) != 0) {
        window::DrawCaptionAs(handle, wasActive == FALSE);
    }
    if ((info->dwFlags & FLASHW_TRAY) != 0) {
        window::AskForAttention(handle);
    }
    return wasActive;
}

}  // namespace win
