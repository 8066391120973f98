/*
 * Runs a modal message loop that moves or sizes a top-level window while the left button is held.
 * Each mouse message for the window gives a distance from the press point, which is applied to the
 * rectangle the window had at the start, and the result is placed at once. Other messages are
 * translated and dispatched as usual, so the program goes on working during the drag. The loop
 * ends on button up, Esc, quit, a failed read, or loss of the capture or the window.
 */
#include "window/move_size_loop.h"

#include <algorithm>

#include "window/window_tree.h"

namespace win::window {

namespace {

struct Edges {
    bool left;
    bool top;
    bool right;
    bool bottom;
};

// The low four bits hold the side: 4 gives left and top, 8 gives right and bottom, and 0 gives no
// edge, so nothing is resized.
Edges EdgesOf(UINT command) {
    if ((command & 0xFFF0) == SC_MOVE) {
        return {true, true, true, true};
    }
    const UINT side = command & 0x000F;
    return {side == 1 || side == 4 || side == 7, side == 3 || side == 4 || side == 5,
            side == 2 || side == 5 || side == 8, side == 6 || side == 7 || side == 8};
}

// Works from the starting rectangle, not the current one, so clamping leaves no lasting error when
// the pointer comes back.
RECT Dragged(const RECT& start, const Edges& edges, bool moving, int dx, int dy) {
    RECT rect = start;
    if (moving) {
        OffsetRect(&rect, dx, dy);
        return rect;
    }
    const int minWidth = GetSystemMetrics(SM_CXMINTRACK);
    const int minHeight = GetSystemMetrics(SM_CYMINTRACK);
    if (edges.left) {
        // The opposite edge stays put at the minimum size: from 100 to 300 with a minimum of 120,
        // dragging left by +150 stops at 180, not 250.
        rect.left = std::min(start.left + dx, start.right - minWidth);
    }
    if (edges.right) {
        rect.right = std::max(start.right + dx, start.left + minWidth);
    }
    if (edges.top) {
        rect.top = std::min(start.top + dy, start.bottom - minHeight);
    }
    if (edges.bottom) {
        rect.bottom = std::max(start.bottom + dy, start.top + minHeight);
    }
    return rect;
}

void Place(HWND window, const RECT& rect) {
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void RunMoveSizeLoop(HWND window, UINT command, LPARAM pressedAt) {
    const WindowObject* object = Tree().Find(window);
    // A key state of zero or more means the button is up as of the messages taken so far; a
    // release still queued is met inside the loop.
    if (object == nullptr || object->IsChildWindow() || GetKeyState(VK_LBUTTON) >= 0) {
        return;
    }
    const bool moving = (command & 0xFFF0) == SC_MOVE;
    if (object->IsMaximized() || (!moving && object->IsMinimized())) {
        return;
    }
    const Edges edges = EdgesOf(command);
    const RECT start = object->windowRect;
    // The drag counts from where the button went down: by the time the loop starts, the pointer
    // may have moved on in input that is already in.
    POINT origin{GET_X_LPARAM(pressedAt), GET_Y_LPARAM(pressedAt)};
    if (pressedAt == 0) {
        GetCursorPos(&origin);
    }
    SetCapture(window);
    MSG message{};
    while (GetCapture() == window && IsWindow(window) != FALSE) {
        const int got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                // The loop has taken the quit message, so it is posted again for the caller's own
                // loop to end on.
                PostQuitMessage(static_cast<int>(message.wParam));
            }
            break;
        }
        const bool mouse = message.hwnd == window &&
                           (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP);
        if (mouse) {
            // pt is in screen coordinates and so is unaffected by the window moving under the
            // pointer. A button up is placed too, making its position the final one.
            Place(window,
                  Dragged(start, edges, moving, message.pt.x - origin.x, message.pt.y - origin.y));
            if (message.message == WM_LBUTTONUP) {
                break;
            }
        } else if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            Place(window, start);
            break;
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // If another window has taken the capture meanwhile, it must keep it.
    if (GetCapture() == window) {
        ReleaseCapture();
    }
}

}  // namespace win::window
