/*
 * Keeps the process's windows in one handle table and links them into a tree by handle, each list
 * of siblings ordered front first. Add stores a window and links it, Remove unlinks it before
 * freeing it, and Restack reorders one list. The queries for position, visibility and ancestry
 * climb from a window through its parent handles, looking each one up again, and stop when a
 * parent is gone. Tree() gives the shared instance, whose desktop window is made on request and
 * stands outside the sibling lists.
 */
#include "window/window_tree.h"

#include <algorithm>

#include "display/display_backend.h"
#include "window/window_class.h"
#include "window/window_display_host.h"

namespace win::window {

using handles::FromHandle;
using handles::ToHandle;

WindowTree::WindowTree() : table(handles::HandleKind::Window) {
    display::SetHost(&TheDisplayHost());
}

HWND WindowTree::Add(std::unique_ptr<WindowObject> window) {
    WindowObject& object = *window;
    const HWND handle = ToHandle<HWND>(table.Add(std::move(window)));
    object.handle = handle;
    if (object.desktop) {
        return handle;
    }
    if (object.IsChildWindow()) {
        Find(object.parent)->children.push_back(handle);
    } else {
        topLevels.insert(topLevels.begin(), handle);
    }
    return handle;
}

void WindowTree::Remove(HWND handle) {
    WindowObject* window = Find(handle);
    if (window == nullptr) {
        return;
    }
    // The link has to go first: finding the siblings reads the window, which the table frees
    // below. The desktop was never linked, so it has nothing to undo.
    if (!window->desktop) {
        auto& siblings = SiblingsOf(*window);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    }
    table.Remove(FromHandle(handle));
}

// Falls back to the top-level list when a child's parent is gone. Add did not link the child
// there, so Remove and Restack find no entry and change nothing.
std::vector<HWND>& WindowTree::SiblingsOf(const WindowObject& window) {
    if (window.IsChildWindow()) {
        WindowObject* parent = Find(window.parent);
        if (parent != nullptr) {
            return parent->children;
        }
    }
    return topLevels;
}

void WindowTree::Restack(const WindowObject& window, HWND insertAfter) {
    auto& siblings = SiblingsOf(window);
    const auto current = std::find(siblings.begin(), siblings.end(), window.handle);
    if (current == siblings.end() || insertAfter == window.handle) {
        return;
    }
    // The search for insertAfter comes after the erase, which shifts the handles behind it. With
    // A, B, C front first, putting A behind B leaves B, C, finds B at 0 and inserts at 1, giving
    // B, A, C.
    siblings.erase(current);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        siblings.insert(siblings.begin(), window.handle);
        return;
    }
    const auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
    // A handle that is not among the siblings counts as the bottom.
    if (insertAfter == HWND_BOTTOM || after == siblings.end()) {
        siblings.push_back(window.handle);
    } else {
        siblings.insert(after + 1, window.handle);
    }
}

WindowObject* WindowTree::TopLevelOf(HWND handle) const {
    WindowObject* window = Find(handle);
    while (window != nullptr && window->IsChildWindow()) {
        window = Find(window->parent);
    }
    return window;
}

bool WindowTree::IsDescendant(HWND ancestor, HWND handle) const {
    const WindowObject* window = Find(handle);
    while (window != nullptr && window->IsChildWindow()) {
        if (window->parent == ancestor) {
            return true;
        }
        window = Find(window->parent);
    }
    return false;
}

// A child's clientRect is relative to its parent's client area, so the corners add up on the way
// to the top-level window, whose own is in screen coordinates. A child at (10, 20) in a client
// area starting at (104, 130) gives (114, 150).
POINT WindowTree::ClientOriginOnScreen(const WindowObject& window) const {
    POINT origin{window.clientRect.left, window.clientRect.top};
    const WindowObject* ancestor = &window;
    while (ancestor->IsChildWindow()) {
        ancestor = Find(ancestor->parent);
        if (ancestor == nullptr) {
            break;
        }
        origin.x += ancestor->clientRect.left;
        origin.y += ancestor->clientRect.top;
    }
    return origin;
}

POINT WindowTree::FrameOriginOnScreen(const WindowObject& window) const {
    const WindowObject* parent = window.IsChildWindow() ? Find(window.parent) : nullptr;
    return parent != nullptr ? ClientOriginOnScreen(*parent) : POINT{0, 0};
}

RECT WindowTree::WindowRectOnScreen(const WindowObject& window) const {
    RECT rect = window.windowRect;
    const POINT origin = FrameOriginOnScreen(window);
    OffsetRect(&rect, origin.x, origin.y);
    return rect;
}

bool WindowTree::IsVisible(const WindowObject& window) const {
    const WindowObject* current = &window;
    while (current != nullptr) {
        if (!current->HasStyle(WS_VISIBLE)) {
            return false;
        }
        if (!current->IsChildWindow()) {
            return true;
        }
        current = Find(current->parent);
    }
    // Reached only when a parent in the chain is gone: such a window counts as hidden.
    return false;
}

std::vector<HWND> WindowTree::Subtree(HWND handle) const {
    std::vector<HWND> out;
    AppendSubtree(handle, out);
    return out;
}

void WindowTree::AppendSubtree(HWND handle, std::vector<HWND>& out) const {
    const WindowObject* window = Find(handle);
    if (window == nullptr) {
        return;
    }
    out.push_back(handle);
    for (const HWND child : window->children) {
        AppendSubtree(child, out);
    }
}

std::vector<HWND> WindowTree::OwnedBy(HWND owner) const {
    std::vector<HWND> owned;
    for (const HWND handle : topLevels) {
        const WindowObject* window = Find(handle);
        if (window != nullptr && window->owner == owner) {
            owned.push_back(handle);
        }
    }
    return owned;
}

HWND WindowTree::Desktop() {
    if (Find(desktop) == nullptr) {
        // The desktop belongs to no registered class, so no program can make a second one.
        static WindowClass desktopClass = [] {
            WindowClass made;
            made.name = "#32769";
            made.procedure = DefWindowProcA;
            return made;
        }();
        // Made again whenever the stored handle no longer finds a window. The screen size is read
        // only at that moment.
        auto window = std::make_unique<WindowObject>();
        window->desktop = true;
        window->windowClass = &desktopClass;
        window->procedure = DefWindowProcA;
        window->style = WS_POPUP | WS_VISIBLE;
        const SIZE screen = display::CurrentDisplay().ScreenSize();
        window->windowRect = RECT{0, 0, screen.cx, screen.cy};
        window->clientRect = window->windowRect;
        desktop = Add(std::move(window));
    }
    return desktop;
}

WindowTree& Tree() {
    static WindowTree tree;
    return tree;
}

}  // namespace win::window
