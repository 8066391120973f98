/*
 * Moves, sizes, shows, hides, minimises and maximises windows, and answers questions about where
 * they are. ShowWindow goes through Minimize, Maximize, Restore and Reveal, which set the state
 * bits and then call PlaceWindow; SetWindowPos and MoveWindow call it with their own arguments.
 * PlaceWindow lets the window procedure adjust the request, stores the rectangles, repaints, tells
 * the display, activates and finally reports the change. The messages sent on the way can destroy
 * the window, so code that needs its object afterwards looks the handle up again. The functions at
 * the end convert points between windows by way of screen coordinates.
 */
#include "window/window_placement.h"

#include <algorithm>

#include "display/display_backend.h"
#include "window/focus_activation.h"
#include "window/icon_title.h"
#include "window/non_client_layout.h"
#include "window/non_client_painter.h"
#include "window/paint_scheduler.h"
#include "window/window_class.h"
#include "window/window_painting.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// For showing or hiding alone: PlaceWindow puts the current rectangle in place of the zeros passed
// with these flags.
constexpr UINT kQuietly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
// SWP_FRAMECHANGED has the client area worked out and the frame drawn again even if the rectangle
// stays the same, because the frame depends on the state bits as well as on the size.
constexpr UINT kNewState = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// What the window's old contents no longer cover after a change of client size: all of it for a
// class that redraws on resizing, else the strips that were uncovered.
void InvalidateForResize(HWND handle, const RECT& oldClient, const RECT& newClient) {
    // The window must be alive; the result is used unchecked.
    const WindowObject* window = Tree().Find(handle);
    const int oldWidth = oldClient.right - oldClient.left;
    const int oldHeight = oldClient.bottom - oldClient.top;
    const int newWidth = newClient.right - newClient.left;
    const int newHeight = newClient.bottom - newClient.top;
    const UINT classStyle = window->windowClass->style;
    // Each class bit looks at its own direction only: with CS_HREDRAW alone, a change of height
    // still invalidates no more than a strip.
    if (((classStyle & CS_HREDRAW) != 0 && oldWidth != newWidth) ||
        ((classStyle & CS_VREDRAW) != 0 && oldHeight != newHeight)) {
        InvalidateClient(handle, nullptr, true);
        return;
    }
    // Growing from 100x50 to 120x80 invalidates {100,0,120,80} and {0,50,120,80}, which overlap in
    // the corner. Shrinking uncovers nothing and invalidates nothing.
    if (newWidth > oldWidth) {
        const RECT strip{oldWidth, 0, newWidth, newHeight};
        InvalidateClient(handle, &strip, true);
    }
    if (newHeight > oldHeight) {
        const RECT strip{0, oldHeight, newWidth, newHeight};
        InvalidateClient(handle, &strip, true);
    }
}

// Finds the first free place in a row of icons along the bottom of the parent's client area, or of
// the screen for a top-level window. The result is in the coordinates windowRect uses, so it can
// be compared with the siblings directly.
POINT IconSlotFor(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    int areaHeight = GetSystemMetrics(SM_CYSCREEN);
    if (window->IsChildWindow()) {
        const WindowObject* parent = Tree().Find(window->parent);
        areaHeight = parent != nullptr ? parent->ClientHeight() : areaHeight;
    }
    const int inset = (kIconSpacing - kMinimizedSize) / 2;
    const auto& siblings = Tree().SiblingsOf(*window);
    // The loop ends because a sibling can take one slot at most. With a spacing of 80 and a size
    // of 32 the inset would be 24, and slot 1 would lie at x 104, 56 above the bottom edge.
    for (int slot = 0;; ++slot) {
        const POINT place{slot * kIconSpacing + inset, areaHeight - kIconSpacing + inset};
        const bool taken = std::any_of(siblings.begin(), siblings.end(), [&](HWND other) {
            const WindowObject* sibling = Tree().Find(other);
            // The window itself is left out because Minimize has already set its WS_MINIMIZE bit.
            // A minimised sibling moved away from its exact slot leaves that slot free.
            return other != handle && sibling != nullptr && sibling->IsMinimized() &&
                   sibling->windowRect.left == place.x && sibling->windowRect.top == place.y;
        });
        if (!taken) {
            return place;
        }
    }
}

void Minimize(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window->IsMinimized()) {
        return;
    }
    // Read before the style loses WS_MAXIMIZE. A maximised window keeps the normalRect it already
    // has, so the full-screen rectangle does not replace the normal one.
    window->restoreMaximized = window->IsMaximized();
    if (!window->restoreMaximized) {
        window->normalRect = window->windowRect;
    }
    // The bits change before PlaceWindow, so that the messages and the frame drawing it causes see
    // the new state.
    window->style = (window->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    const POINT slot = IconSlotFor(handle);
    PlaceWindow(handle, nullptr, slot.x, slot.y, kMinimizedSize, kMinimizedSize, kNewState);
}

void Maximize(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window->IsMaximized()) {
        return;
    }
    // A minimised window's windowRect is its icon's place, not a size to come back to, so it is
    // not saved here.
    if (!window->IsMinimized()) {
        window->normalRect = window->windowRect;
    }
    // The window procedure starts from the defaults and may change them. The style is touched only
    // after the message, once the window is known to have survived it.
    MINMAXINFO limits = DefaultMinMaxInfo(handle);
    SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    window = Tree().Find(handle);
    if (window == nullptr) {
        return;
    }
    window->style = (window->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    PlaceWindow(handle, nullptr, limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxSize.x,
                limits.ptMaxSize.y, kNewState);
}

void Restore(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window->IsMinimized() && window->restoreMaximized) {
        window->style &= ~WS_MINIMIZE;
        window->restoreMaximized = false;
        Maximize(handle);
        return;
    }
    // A window in its normal state is left where it is; normalRect may be unset or out of date for
    // it.
    if (!window->IsMinimized() && !window->IsMaximized()) {
        return;
    }
    window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    const RECT normal = window->normalRect;
    PlaceWindow(handle, nullptr, normal.left, normal.top, normal.right - normal.left,
                normal.bottom - normal.top, kNewState);
}

// The window must be alive, so ShowWindow checks again after each change of state. WM_SHOWWINDOW
// goes out while the window is still hidden, and PlaceWindow sets WS_VISIBLE afterwards; a window
// already visible gets neither.
void Reveal(HWND handle) {
    if (Tree().Find(handle)->HasStyle(WS_VISIBLE)) {
        return;
    }
    SendMessageA(handle, WM_SHOWWINDOW, TRUE, 0);
    PlaceWindow(handle, nullptr, 0, 0, 0, 0, kQuietly | SWP_SHOWWINDOW);
}

void ActivateIfTopLevel(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    // The steps before this may have destroyed the window, hence the test for null.
    if (window != nullptr && !window->IsChildWindow()) {
        Activate(handle, WA_ACTIVE);
    }
}

}  // namespace

// Returns false for a dead window, for the desktop, and when the window dies before the change is
// complete. x and y are in the parent's client coordinates for a child and in screen coordinates
// for a top-level window, as in windowRect.
bool PlaceWindow(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->desktop) {
        return false;
    }
    WINDOWPOS position{handle, insertAfter, x, y, width, height, flags};
    // The current values are filled in so that the WM_WINDOWPOSCHANGING handler sees real numbers,
    // and the code below can use position without asking about these flags again.
    if ((flags & SWP_NOMOVE) != 0) {
        position.x = window->windowRect.left;
        position.y = window->windowRect.top;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        position.cx = window->windowRect.right - window->windowRect.left;
        position.cy = window->windowRect.bottom - window->windowRect.top;
    }
    if ((flags & SWP_NOSENDCHANGING) == 0) {
        SendMessageA(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        window = Tree().Find(handle);
        if (window == nullptr) {
            return false;
        }
    }
    // Taken after the message, because the handler may itself have moved the window. From here on
    // the rectangle comes from position, with the handler's changes in it.
    const RECT oldWindow = window->windowRect;
    const RECT oldClient = window->clientRect;
    // A negative width or height counts as zero: x 10 with width -5 gives a right edge of 10.
    const RECT newWindow{position.x, position.y, position.x + std::max(position.cx, 0),
                         position.y + std::max(position.cy, 0)};
    RECT newClient = oldClient;
    OffsetRect(&newClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
    if (!SameRect(newWindow, oldWindow) || (flags & SWP_FRAMECHANGED) != 0) {
        // The first rectangle goes in as the new window rectangle and comes back as the new client
        // rectangle. The other two give the handler the old window and client rectangles.
        NCCALCSIZE_PARAMS params{{newWindow, oldWindow, oldClient}, &position};
        SendMessageA(handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        window = Tree().Find(handle);
        if (window == nullptr) {
            return false;
        }
        newClient = params.rgrc[0];
    }
    window->windowRect = newWindow;
    window->clientRect = newClient;
    // Has to follow the new windowRect, from which it takes the size, and come before any
    // painting, which needs a canvas of that size.
    FitCanvas(handle);
    if ((position.flags & SWP_NOZORDER) == 0) {
        Tree().Restack(*window, position.hwndInsertAfter);
    }
    // Read before the bit changes, since the painting and the display calls below depend on the
    // difference. If both show and hide are asked for, show wins.
    const bool wasVisible = window->HasStyle(WS_VISIBLE);
    if ((position.flags & SWP_SHOWWINDOW) != 0) {
        window->style |= WS_VISIBLE;
    } else if ((position.flags & SWP_HIDEWINDOW) != 0) {
        window->style &= ~WS_VISIBLE;
    }
    const bool visible = window->HasStyle(WS_VISIBLE);
    const bool isChild = window->IsChildWindow();
    const bool clientMoved = newClient.left != oldClient.left || newClient.top != oldClient.top;
    const bool clientResized =
        newClient.right - newClient.left != oldClient.right - oldClient.left ||
        newClient.bottom - newClient.top != oldClient.bottom - oldClient.top;
    const bool windowChanged = !SameRect(newWindow, oldWindow);

    if ((position.flags & SWP_NOREDRAW) == 0) {
        // A child shares its top-level window's canvas, so after a move its picture is still at
        // the old place and the whole client area has to be painted. A top-level window takes its
        // canvas along, so a plain move invalidates nothing here.
        if (visible &&
            (!wasVisible || (flags & SWP_FRAMECHANGED) != 0 || (isChild && clientMoved))) {
            InvalidateClient(handle, nullptr, true);
        } else if (visible && clientResized) {
            InvalidateForResize(handle, oldClient, newClient);
        }
        // A child leaves behind what its parent has to paint again.
        if (isChild && wasVisible && (windowChanged || !visible)) {
            // A child's window rectangle is already in its parent's client coordinates, so it can
            // be passed on unconverted.
            InvalidateClient(window->parent, &oldWindow, true);
        }
    }
    // Only top-level windows are reported to the display; a child exists there just as pixels of
    // their canvas.
    if (!isChild) {
        if (wasVisible != visible) {
            display::CurrentDisplay().WindowShown(handle, visible);
        }
        if (windowChanged) {
            display::CurrentDisplay().WindowPlaced(handle, newWindow);
        }
    }
    // Hidden windows are skipped, and showing one later draws its frame because wasVisible is then
    // false.
    if ((position.flags & SWP_NOREDRAW) == 0 && visible &&
        (!wasVisible || windowChanged || (flags & SWP_FRAMECHANGED) != 0)) {
        RedrawFrame(handle);
    }
    if (Tree().Find(handle) == nullptr) {
        return false;
    }
    if (!isChild) {
        UpdateIconTitle(handle);
        if (Tree().Find(handle) == nullptr) {
            return false;
        }
    }
    // Only a visible top-level window is activated, and callers that want the activation left
    // alone pass SWP_NOACTIVATE.
    if ((position.flags & SWP_NOACTIVATE) == 0 && visible && !isChild) {
        Activate(handle, WA_ACTIVE);
    }
    // The two extra bits tell the receiver of WM_WINDOWPOSCHANGED that the client area kept its
    // place or its size. The message comes last, when the rectangles, the style and the z-order
    // are already stored, so a handler that asks for them gets the new values.
    position.flags |= (clientMoved ? 0 : kNoClientMove) | (clientResized ? 0 : kNoClientSize);
    SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    return true;
}

MINMAXINFO DefaultMinMaxInfo(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    // WS_MINIMIZE is masked out so that a minimised window is measured with the frame it will have
    // once it is open.
    const int frame =
        window != nullptr
            ? LayOutNonClient(window->style & ~WS_MINIMIZE, window->exStyle, false, 0, 0).frame
            : 0;
    MINMAXINFO limits{};
    // A maximised window pushes its frame off the screen on every side: a 640x480 screen and a
    // frame of 4 give position (-4,-4) and size 648x488, and what is inside the frame fills the
    // screen.
    limits.ptMaxSize =
        POINT{GetSystemMetrics(SM_CXSCREEN) + 2 * frame, GetSystemMetrics(SM_CYSCREEN) + 2 * frame};
    limits.ptMaxPosition = POINT{-frame, -frame};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    limits.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return limits;
}

// WS_MINIMIZE is tested first and wins if both bits are set. A dead window counts as restored.
WPARAM SizeKindOf(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return SIZE_RESTORED;
    }
    return window->IsMinimized()   ? SIZE_MINIMIZED
           : window->IsMaximized() ? SIZE_MAXIMIZED
                                   : SIZE_RESTORED;
}

}  // namespace win::window

namespace win {

using window::Tree;
using window::WindowObject;

BOOL ShowWindow(HWND handle, int command) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->desktop) {
        return FALSE;
    }
    // Taken before anything changes: the return value is the earlier visibility and not a sign of
    // success.
    const BOOL wasVisible = window->HasStyle(WS_VISIBLE) ? TRUE : FALSE;
    switch (command) {
        case SW_HIDE:
            if (wasVisible != FALSE) {
                SendMessageA(handle, WM_SHOWWINDOW, FALSE, 0);
                window::PlaceWindow(handle, nullptr, 0, 0, 0, 0, window::kQuietly | SWP_HIDEWINDOW);
                // Activation moves on only after the window has been hidden.
                window::MoveActivationAwayFrom(handle);
            }
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            window::Minimize(handle);
            // Minimize sends messages that may destroy the window, and Reveal needs a live one.
            if (Tree().Find(handle) != nullptr) {
                window::Reveal(handle);
            }
            // SW_SHOWMINNOACTIVE takes neither branch, so activation stays where it is.
            if (command == SW_SHOWMINIMIZED) {
                window::ActivateIfTopLevel(handle);
            } else if (command == SW_MINIMIZE) {
                window::MoveActivationAwayFrom(handle);
            }
            // A minimised window keeps no keyboard focus; keys reach it as system keys.
            if (window::Focus().focus == handle ||
                Tree().IsDescendant(handle, window::Focus().focus)) {
                window::ChangeFocus(nullptr);
            }
            break;
        case SW_SHOWMAXIMIZED:
            window::Maximize(handle);
            if (Tree().Find(handle) != nullptr) {
                window::Reveal(handle);
            }
            window::ActivateIfTopLevel(handle);
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
        case SW_SHOWDEFAULT:
        case SW_SHOWNOACTIVATE:
            window::Restore(handle);
            if (Tree().Find(handle) != nullptr) {
                window::Reveal(handle);
            }
            if (command != SW_SHOWNOACTIVATE) {
                window::ActivateIfTopLevel(handle);
            }
            break;
        case SW_SHOW:
        case SW_SHOWNA:
            window::Reveal(handle);
            if (command == SW_SHOW) {
                window::ActivateIfTopLevel(handle);
            }
            break;
        default:
            // An unknown command changes nothing and returns FALSE, even for a visible window.
            return FALSE;
    }
    return wasVisible;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return window::PlaceWindow(window, insertAfter, x, y, width, height, flags) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // Without repaint, PlaceWindow neither invalidates client areas nor draws the frame; the new
    // rectangle is stored all the same.
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint != FALSE ? 0 : SWP_NOREDRAW);
    return SetWindowPos(window, nullptr, x, y, width, height, flags);
}

BOOL IsWindowVisible(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    return window != nullptr && Tree().IsVisible(*window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    return window != nullptr && window->IsMinimized() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    return window != nullptr && window->IsMaximized() ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = Tree().WindowRectOnScreen(*window);
    return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->ClientWidth(), window->ClientHeight()};
    return TRUE;
}

namespace {

// The screen position of a window's client origin; the screen's own for null.
bool ClientOrigin(HWND handle, POINT& origin) {
    // Null stands for the screen and succeeds, so that false is left to mean a dead window.
    if (handle == nullptr) {
        origin = POINT{0, 0};
        return true;
    }
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return false;
    }
    origin = Tree().ClientOriginOnScreen(*window);
    return true;
}

}  // namespace

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT fromOrigin{};
    POINT toOrigin{};
    // Both windows are resolved before a point is touched, so a dead one leaves the array
    // unchanged.
    if (!ClientOrigin(from, fromOrigin) || !ClientOrigin(to, toOrigin)) {
        return 0;
    }
    // From a client origin of (104,123) to one of (50,60) the shift is (54,63), and the point
    // (1,2) becomes (55,65).
    const int dx = fromOrigin.x - toOrigin.x;
    const int dy = fromOrigin.y - toOrigin.y;
    for (UINT index = 0; points != nullptr && index < count; ++index) {
        points[index].x += dx;
        points[index].y += dy;
    }
    // The shift is packed with dx in the low word and dy in the high word, each cut to 16 bits, so
    // a dx of -1 appears as 0xFFFF. Two windows with the same origin give 0, just as failure does.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    // Checked here because the result of MapWindowPoints cannot tell failure from a shift of zero,
    // and because it would take a null window as the screen.
    if (window == nullptr || point == nullptr || Tree().Find(window) == nullptr) {
        return FALSE;
    }
    MapWindowPoints(window, nullptr, point, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    if (window == nullptr || point == nullptr || Tree().Find(window) == nullptr) {
        return FALSE;
    }
    MapWindowPoints(nullptr, window, point, 1);
    return TRUE;
}

}  // namespace win
