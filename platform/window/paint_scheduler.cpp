/*
 * Decides what has to be repainted and in which order. Each WindowObject holds its own update
 * region; invalidation grows it and passes the overlap down to the children, validation shrinks
 * it, and the queue asks NextWindowToPaint for the next window while UpdateWindow sends the paints
 * at once. Choosing a window does not empty its region, so painting has to validate it or the same
 * window is chosen again.
 */
#include "window/paint_scheduler.h"

#include "window/window_tree.h"

namespace win::window {

namespace {

// A minimised window shows its icon, never its children: they are not painted until it is
// restored, which repaints them.
bool BelowAnIcon(const WindowObject& window) {
    // The walk starts at the parent, so a minimised child does not count as below itself and can
    // still paint its icon. It stops at the first window that is not a child.
    const WindowObject* current = &window;
    while (current->IsChildWindow()) {
        current = Tree().Find(current->parent);
        if (current == nullptr) {
            return false;
        }
        if (current->IsMinimized()) {
            return true;
        }
    }
    return false;
}

bool WaitsForPaint(const WindowObject& window) {
    return Tree().IsVisible(window) && !BelowAnIcon(window) && !window.update.Empty();
}

// Searches depth first, a window before its children. A hidden window ends the search of its whole
// branch, so visibility need not be checked upwards.
HWND FirstDirtyIn(const WindowTree& tree, HWND handle) {
    const WindowObject* window = tree.Find(handle);
    if (window == nullptr || !window->HasStyle(WS_VISIBLE)) {
        return nullptr;
    }
    // This comes before the minimised test on purpose: an icon may need painting itself, while its
    // children must wait.
    if (!window->update.Empty()) {
        return handle;
    }
    if (window->IsMinimized()) {
        return nullptr;
    }
    for (const HWND child : window->children) {
        if (const HWND dirty = FirstDirtyIn(tree, child)) {
            return dirty;
        }
    }
    return nullptr;
}

}  // namespace

void InvalidateClient(HWND handle, const RECT* rect, bool erase) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return;
    }
    const RECT whole{0, 0, window->ClientWidth(), window->ClientHeight()};
    const RECT area = rect != nullptr ? *rect : whole;
    // Add clips to this window's client area; the children below are compared with the unclipped
    // area.
    window->update.Add(area, window->ClientWidth(), window->ClientHeight(), erase);
    // A paint is clipped to one rectangle and cannot leave children out, so even under
    // WS_CLIPCHILDREN the children it may cover are repainted after it.
    for (const HWND childHandle : window->children) {
        const WindowObject* child = Tree().Find(childHandle);
        RECT overlap{};
        if (child == nullptr || !child->HasStyle(WS_VISIBLE) ||
            !IntersectRect(&overlap, &area, &child->windowRect)) {
            continue;
        }
        // From the parent's client coordinates to the child's. With the child's window at (10,
        // 10), its client area at (14, 14) and an area reaching to (30, 30), the overlap becomes
        // (-4, -4) to (16, 16), and Add cuts the negative part off.
        OffsetRect(&overlap, -child->clientRect.left, -child->clientRect.top);
        // The parent paints over the child's frame too; the child draws it again when it paints.
        Tree().Find(childHandle)->frameDirty = true;
        InvalidateClient(childHandle, &overlap, erase);
    }
}

void ValidateClient(HWND handle, const RECT* rect) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return;
    }
    if (rect == nullptr) {
        window->update.Clear();
    } else {
        // Only this window's region shrinks; the children keep theirs.
        window->update.Subtract(*rect);
    }
}

HWND NextWindowToPaint(HWND filter) {
    // The common idle case: one counter answers it without a look at the tree.
    if (UpdateRegion::NonEmptyCount() == 0) {
        return nullptr;
    }
    if (filter != nullptr) {
        const WindowObject* window = Tree().Find(filter);
        // With a filter only that very window is considered, not its children.
        return window != nullptr && WaitsForPaint(*window) ? filter : nullptr;
    }
    const WindowTree& tree = Tree();
    for (const HWND topLevel : tree.TopLevels()) {
        if (const HWND dirty = FirstDirtyIn(tree, topLevel)) {
            return dirty;
        }
    }
    return nullptr;
}

}  // namespace win::window

namespace win {

using window::Tree;

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    if (Tree().Find(window) == nullptr) {
        return FALSE;
    }
    window::InvalidateClient(window, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, LPCRECT rect) {
    if (Tree().Find(window) == nullptr) {
        return FALSE;
    }
    window::ValidateClient(window, rect);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    if (Tree().Find(window) == nullptr) {
        return FALSE;
    }
    // Children that a parent's paint covers are painted after it, as the queue would.
    for (const HWND handle : Tree().Subtree(window)) {
        // Looked up afresh for each handle, since an earlier WM_PAINT may have destroyed the
        // window or validated its region.
        const window::WindowObject* object = Tree().Find(handle);
        if (object != nullptr && window::WaitsForPaint(*object)) {
            SendMessageA(handle, WM_PAINT, 0, 0);
        }
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    window::WindowObject* object = Tree().Find(window);
    if (object == nullptr) {
        return FALSE;
    }
    const bool dirty = !object->update.Empty();
    if (rect != nullptr) {
        *rect = dirty ? object->update.Bounds() : RECT{};
    }
    if (dirty && erase != FALSE && object->update.NeedsErase()) {
        // The flag is cleared before the message goes out, so a handler that calls GetUpdateRect
        // again does not start a second erase. The result was saved in dirty beforehand, because
        // the handler may also change the region or destroy the window.
        object->update.ErasedOrSkipped();
        const HDC dc = GetDC(window);
        SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(window, dc);
    }
    return dirty ? TRUE : FALSE;
}

}  // namespace win
