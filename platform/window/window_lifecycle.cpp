// Creating and destroying windows.
#include <algorithm>
#include <memory>

#include "core/message_queue.h"
#include "core/timer_table.h"
#include "display/display_backend.h"
#include "menu/system_menu.h"
#include "window/focus_activation.h"
#include "window/input_router.h"
#include "window/window_class.h"
#include "window/window_painting.h"
#include "window/window_placement.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// Overlapped windows placed by the platform cascade down from the top left corner.
POINT NextDefaultPosition() {
    // Kept between calls and taken modulo 8. With a step of 24 the first window lands at 0, 0, the
    // eighth at 168, 168 and the ninth at 0, 0 again.
    static int cascade = 0;
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const POINT position{cascade * step, cascade * step};
    cascade = (cascade + 1) % 8;
    return position;
}

bool IsOverlapped(DWORD style) {
    return (style & (WS_CHILD | WS_POPUP)) == 0;
}

// Replaces CW_USEDEFAULT in place, so the caller's later use sees real numbers. x decides for the
// position and width for the size: when they are defaulted, y and height are replaced too,
// whatever they held.
void ResolveDefaults(DWORD style, int& x, int& y, int& width, int& height) {
    const bool overlapped = IsOverlapped(style);
    if (x == CW_USEDEFAULT) {
        const POINT position = overlapped ? NextDefaultPosition() : POINT{0, 0};
        x = position.x;
        y = position.y;
    }
    if (width == CW_USEDEFAULT) {
        // Three quarters of the screen: 1024 by 768 gives a window of 768 by 576. Popups and
        // children get an empty size instead.
        width = overlapped ? GetSystemMetrics(SM_CXSCREEN) * 3 / 4 : 0;
        height = overlapped ? GetSystemMetrics(SM_CYSCREEN) * 3 / 4 : 0;
    }
    // CW_USEDEFAULT is the lowest int, so one left in height beside a given width becomes 0 here,
    // as any negative size does.
    width = std::max(width, 0);
    height = std::max(height, 0);
}

// Frees a window whose WM_DESTROY is done: WM_NCDESTROY, then nothing of it is left.
void FreeWindow(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return;
    }
    // Set before the message so that a DestroyWindow call made while WM_NCDESTROY is handled
    // returns at once.
    window->destroying = true;
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    // The handler ran the program's code, so the window is looked up again before anything is
    // taken apart.
    window = Tree().Find(handle);
    if (window == nullptr) {
        return;
    }
    // Timers, queued messages, input state and focus refer to the window by handle; they are
    // cleared while it is still in the tree, so none of them outlives it.
    core::Timers().KillAllOf(handle);
    core::Queue().Forget(handle);
    Input().Forget(handle);
    if (Focus().focus == handle) {
        Focus().focus = nullptr;
    }
    if (Focus().active == handle) {
        Focus().active = nullptr;
        display::CurrentDisplay().WindowActivated(nullptr);
    }
    // Canvas contexts and the display's window belong to top-level windows; a child has neither of
    // its own to give up.
    if (!window->IsChildWindow()) {
        ForgetContextsOf(handle);
        display::CurrentDisplay().WindowDestroyed(handle);
    }
    // The menus a window shows are the window's: they go with it.
    menu::ForgetMenusOf(handle, window->IsChildWindow() ? nullptr : window->menu);
    window->menu = nullptr;
    // Undoes the count made in MakeWindow; at 0 the class can be unregistered. It must come before
    // Remove, after which the window may not be touched.
    --window->windowClass->windowCount;
    Tree().Remove(handle);
}

// Frees the windows of a subtree, children before their parents.
void FreeSubtree(HWND handle) {
    std::vector<HWND> windows = Tree().Subtree(handle);
    // The subtree lists a parent before its children, so the reversed list frees the children
    // first and a parent's WM_NCDESTROY finds them gone.
    std::reverse(windows.begin(), windows.end());
    for (const HWND window : windows) {
        FreeWindow(window);
    }
}

// What CreateWindowExA has worked out for a new window. At most one of parent and owner is set:
// parent for a child, owner for a top-level window. The parameters are also what WM_NCCREATE and
// WM_CREATE point to, so this must outlive both.
struct Creation {
    CREATESTRUCTA parameters;
    WindowClass* windowClass;
    HWND parent;
    HWND owner;
};

// Builds the window and puts it in the tree without sending it creation messages; BringToLife does
// that next. From here on the handle can be found.
HWND MakeWindow(const Creation& creation) {
    const CREATESTRUCTA& parameters = creation.parameters;
    auto window = std::make_unique<WindowObject>();
    window->windowClass = creation.windowClass;
    window->procedure = creation.windowClass->procedure;
    window->instance = parameters.hInstance;
    // The window starts hidden and in its normal state whatever was asked. ShowAsAsked reads these
    // bits from the caller's style once the creation messages are through.
    window->style =
        static_cast<DWORD>(parameters.style) & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    if (IsOverlapped(window->style)) {
        // An overlapped window always has a caption.
        window->style |= WS_CAPTION | WS_CLIPSIBLINGS;
    }
    window->exStyle = parameters.dwExStyle;
    window->parent = creation.parent;
    window->owner = creation.owner;
    if (window->IsChildWindow()) {
        // The same argument is a number for a child and a menu for a top-level window.
        window->id = reinterpret_cast<LONG_PTR>(parameters.hMenu);
    } else {
        window->menu = parameters.hMenu;
    }
    window->extraBytes.assign(static_cast<std::size_t>(creation.windowClass->windowExtraBytes), 0);
    window->windowRect = RECT{parameters.x, parameters.y, parameters.x + parameters.cx,
                              parameters.y + parameters.cy};
    // Until WM_NCCALCSIZE has answered, the client area is taken to be the whole window.
    window->clientRect = window->windowRect;
    window->normalRect = window->windowRect;
    // Counted before any message is sent, so a handler cannot unregister the class during the
    // window's creation.
    ++creation.windowClass->windowCount;
    // Noted now, because the pointer is moved into the tree on the next line.
    const bool topLevel = !window->IsChildWindow();
    const HWND handle = Tree().Add(std::move(window));
    if (topLevel) {
        FitCanvas(handle);
        const RECT placed = Tree().Find(handle)->windowRect;
        display::CurrentDisplay().WindowCreated(handle, placed, Tree().Find(handle)->owner);
        display::CurrentDisplay().WindowPlaced(handle, placed);
    }
    return handle;
}

// WM_GETMINMAXINFO: a top-level window hears its limits before anything else, and a sizeable or
// overlapped one is kept within its tracking size.
bool ApplyMinMaxInfo(HWND handle, CREATESTRUCTA& parameters) {
    MINMAXINFO limits = DefaultMinMaxInfo(handle);
    SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return false;
    }
    if (window->HasStyle(WS_THICKFRAME) || IsOverlapped(window->style)) {
        // The upper bound is raised to the minimum where it is lower, as std::clamp needs its
        // bounds in order. With a minimum of 120 and a maximum of 100 the width becomes 120.
        parameters.cx = std::clamp(parameters.cx, static_cast<int>(limits.ptMinTrackSize.x),
                                   std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        parameters.cy = std::clamp(parameters.cy, static_cast<int>(limits.ptMinTrackSize.y),
                                   std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
        // The position stays and the size follows. The parameters were changed as well, so
        // WM_NCCREATE and WM_CREATE report the size the window really has.
        window->windowRect.right = window->windowRect.left + parameters.cx;
        window->windowRect.bottom = window->windowRect.top + parameters.cy;
        window->clientRect = window->windowRect;
        window->normalRect = window->windowRect;
    }
    return true;
}

// Each coordinate keeps its low 16 bits, and a negative one survives if it is read back as signed:
// -1, 2 packs to 0x0002FFFF.
LPARAM PackPoint(LONG x, LONG y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// The messages of a window's birth; false when the window refused or did not survive them.
bool BringToLife(HWND handle, CREATESTRUCTA& parameters) {
    if (!Tree().Find(handle)->IsChildWindow() && !ApplyMinMaxInfo(handle, parameters)) {
        return false;
    }
    const LPARAM create = reinterpret_cast<LPARAM>(&parameters);
    // A window that refuses WM_NCCREATE gets WM_NCDESTROY but no WM_DESTROY, as it had not reached
    // WM_CREATE. If it is already gone, FreeWindow does nothing.
    if (SendMessageA(handle, WM_NCCREATE, 0, create) == 0 || Tree().Find(handle) == nullptr) {
        FreeWindow(handle);
        return false;
    }
    // The rectangle goes in as the whole window and comes back as its client area.
    RECT client = Tree().Find(handle)->windowRect;
    SendMessageA(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return false;
    }
    window->clientRect = client;
    // By now the window is complete, so a refusal takes the full way out through DestroyWindow,
    // with WM_DESTROY and its children included.
    if (SendMessageA(handle, WM_CREATE, 0, create) == -1) {
        DestroyWindow(handle);
        return false;
    }
    window = Tree().Find(handle);
    if (window == nullptr) {
        return false;
    }
    // Size and position are those of the client area, not of the frame, and are copied because
    // WM_SIZE may destroy the window.
    const RECT placed = window->clientRect;
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED,
                 PackPoint(placed.right - placed.left, placed.bottom - placed.top));
    SendMessageA(handle, WM_MOVE, 0, PackPoint(placed.left, placed.top));
    return Tree().Find(handle) != nullptr;
}

// A window made with WS_VISIBLE is shown now, in the state its style asks for; a hidden one takes
// that state when it is first shown.
void ShowAsAsked(HWND handle, DWORD style) {
    if ((style & WS_VISIBLE) == 0) {
        return;
    }
    // If both bits are set, minimised wins over maximised, and it is shown without being
    // activated.
    const int command = (style & WS_MINIMIZE) != 0   ? SW_SHOWMINNOACTIVE
                        : (style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED
                                                     : SW_SHOW;
    ShowWindow(handle, command);
}

}  // namespace

}  // namespace win::window

namespace win {

using window::Tree;
using window::WindowObject;

// Finds the class, settles parent or owner, fills in the defaults, then makes the window, sends
// its creation messages and shows it. Null is answered when a step fails or when the window
// destroyed itself on the way.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    window::WindowClass* windowClass = window::Classes().Find(className, instance);
    if (windowClass == nullptr) {
        return nullptr;
    }
    const WindowObject* parentWindow = parent != nullptr ? Tree().Find(parent) : nullptr;
    if (parent != nullptr && parentWindow == nullptr) {
        return nullptr;
    }
    window::Creation creation{};
    if ((style & WS_CHILD) != 0) {
        // A child needs a real window as its parent; the desktop does not count.
        if (parentWindow == nullptr || parentWindow->desktop) {
            return nullptr;
        }
        creation.parent = parent;
    } else if (parentWindow != nullptr && !parentWindow->desktop) {
        // A top-level window is owned by the top-level window of the one it was given.
        creation.owner = Tree().TopLevelOf(parent)->handle;
    }
    // Must come before the parameters are filled, since it changes x, y, width and height in
    // place.
    window::ResolveDefaults(style, x, y, width, height);
    creation.windowClass = windowClass;
    // The structure lists height before width and y before x, the reverse of this function's
    // arguments. The parent is passed on as the caller gave it, even when the window is owned by
    // that parent's top-level window.
    creation.parameters = CREATESTRUCTA{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    const HWND handle = window::MakeWindow(creation);
    if (!window::BringToLife(handle, creation.parameters)) {
        return nullptr;
    }
    window::ShowAsAsked(handle, style);
    // Showing the window sends messages too, and one of them may have destroyed it.
    return Tree().Find(handle) != nullptr ? handle : nullptr;
}

// Hides the window, moves activation and capture off it, destroys the windows it owns, then sends
// WM_DESTROY and frees the subtree. WM_DESTROY goes out parents first, WM_NCDESTROY children
// first.
BOOL DestroyWindow(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->desktop || window->destroying) {
        return FALSE;
    }
    const std::vector<HWND> subtree = Tree().Subtree(handle);
    // The whole subtree is marked before any message is sent, so a handler that destroys the
    // window or one of its children again gets FALSE and does not start a second round.
    for (const HWND member : subtree) {
        Tree().Find(member)->destroying = true;
    }
    if (window->HasStyle(WS_VISIBLE)) {
        window::PlaceWindow(
            handle, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    window::MoveActivationAwayFrom(handle);
    // The capture is released if it is held anywhere in the subtree, not just by the window
    // itself.
    if (Tree().Find(window::Input().Capture()) != nullptr &&
        (window::Input().Capture() == handle ||
         Tree().IsDescendant(handle, window::Input().Capture()))) {
        ReleaseCapture();
    }
    for (const HWND owned : Tree().OwnedBy(handle)) {
        DestroyWindow(owned);
    }
    for (const HWND member : subtree) {
        // The list was taken before the messages began, so a member may have gone since and is
        // skipped.
        if (Tree().Find(member) != nullptr) {
            SendMessageA(member, WM_DESTROY, 0, 0);
        }
    }
    window::FreeSubtree(handle);
    return TRUE;
}

}  // namespace win
