// Every window of the process: the handle table, the parent / child / owner links and the
// z-order of siblings. Callers never keep a WindowObject across a call that can send a message:
// the window may be gone by then, and they look it up again by handle.
#pragma once

#include <memory>
#include <vector>

#include "handles/handle_table.h"
#include "window/window_object.h"

namespace win::window {

class WindowTree {
  public:
    // The window manager is the displays' host (display/display_host.h) from the moment it
    // keeps windows.
    WindowTree();

    // Takes the window, gives it its handle and links it to its parent (at the bottom of its
    // siblings, so that children keep their creation order) or among the top-level windows (at
    // the top).
    HWND Add(std::unique_ptr<WindowObject> window);
    // Unlinks the window from its parent or the top-level list and frees it.
    void Remove(HWND handle);
    // Inline: every message, paint and item lookup asks it, many times over.
    WindowObject* Find(HWND handle) const { return table.Find(handles::FromHandle(handle)); }

    // The window's siblings (its parent's children, or the top-level windows), front first.
    std::vector<HWND>& SiblingsOf(const WindowObject& window);
    const std::vector<HWND>& TopLevels() const { return topLevels; }
    // Moves the window to just behind insertAfter among its siblings (HWND_TOP, HWND_BOTTOM).
    void Restack(const WindowObject& window, HWND insertAfter);

    // The top-level window the window belongs to (itself for a top-level window).
    WindowObject* TopLevelOf(HWND handle) const;
    bool IsDescendant(HWND ancestor, HWND handle) const;
    // The screen position of the window's client origin.
    POINT ClientOriginOnScreen(const WindowObject& window) const;
    // The screen position of the origin of the coordinates windowRect is kept in: the parent's
    // client origin, (0, 0) for a top-level window.
    POINT FrameOriginOnScreen(const WindowObject& window) const;
    RECT WindowRectOnScreen(const WindowObject& window) const;
    // The window visible with all its ancestors.
    bool IsVisible(const WindowObject& window) const;
    // The window and its descendants in pre-order (parents before children, front first).
    std::vector<HWND> Subtree(HWND handle) const;
    // Top-level windows owned by the window (directly), front first.
    std::vector<HWND> OwnedBy(HWND owner) const;

    HWND Desktop();

  private:
    void AppendSubtree(HWND handle, std::vector<HWND>& out) const;

    handles::HandleTable<WindowObject> table;
    std::vector<HWND> topLevels;
    HWND desktop = nullptr;
};

WindowTree& Tree();

}  // namespace win::window
