// What the platform keeps of one window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi/window_canvas.h"
#include "win/user.h"
#include "window/update_region.h"

namespace win::window {

struct WindowClass;

struct WindowObject {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    // A child window's id; a top-level window's menu bar is in menu instead.
    LONG_PTR id = 0;
    HMENU menu = nullptr;
    // The caption is drawn active (WM_NCACTIVATE).
    bool captionActive = false;
    // A child's frame waits to be drawn again with its next paint (its parent painted over it).
    bool frameDirty = false;
    // A child window has a parent; a top-level window may have an owner.
    HWND parent = nullptr;
    HWND owner = nullptr;
    // Front (top of the z-order) first.
    std::vector<HWND> children;
    LONG_PTR userData = 0;
    std::vector<BYTE> extraBytes;
    std::string text;
    // In the parent's client coordinates; in screen coordinates for a top-level window.
    RECT windowRect{};
    RECT clientRect{};
    // Where SW_RESTORE puts a minimised or maximised window, and whether it comes back maximised.
    RECT normalRect{};
    bool restoreMaximized = false;
    // The window's own icons (WM_SETICON), shown before the class icon; not owned.
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    // The window asks for the user's attention until it is next activated (FlashWindowEx).
    bool wantsAttention = false;
    // The caption under a minimised top-level window's icon, where the platform draws icons.
    HWND iconTitle = nullptr;
    UpdateRegion update;
    // A top-level window's backing picture, the whole window; its children paint into it too.
    std::unique_ptr<gdi::WindowCanvas> canvas;
    // Set once DestroyWindow has begun on it, so that nested calls leave it alone.
    bool destroying = false;
    bool desktop = false;

    bool IsChildWindow() const { return (style & WS_CHILD) != 0; }
    bool IsMinimized() const { return (style & WS_MINIMIZE) != 0; }
    bool IsMaximized() const { return (style & WS_MAXIMIZE) != 0; }
    bool HasStyle(DWORD bits) const { return (style & bits) == bits; }
    int ClientWidth() const { return clientRect.right - clientRect.left; }
    int ClientHeight() const { return clientRect.bottom - clientRect.top; }
};

}  // namespace win::window
