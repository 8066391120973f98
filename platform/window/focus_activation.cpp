/*
 * Keeps one record of the active top-level window and the focus window, and sends the messages
 * that announce a change to either. The two are linked in both directions: SetFocus first
 * activates the window's top-level parent, and activation sends WM_ACTIVATE, whose default
 * processing calls SetFocus. Handlers run inside these sends and may destroy windows or move the
 * activation again. The code therefore updates the record before it tells the newcomer, and checks
 * handles and record again afterwards.
 */
#include "window/focus_activation.h"

#include "display/display_backend.h"
#include "window/window_attention.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// Asked after a send, since a handler may have destroyed the window.
bool Alive(HWND window) {
    return Tree().Find(window) != nullptr;
}

bool InTree(HWND root, HWND window) {
    return window != nullptr && (window == root || Tree().IsDescendant(root, window));
}

// The low word says how the activation came about, the high word is 1 for an icon; the default
// WM_ACTIVATE processing gives an icon no focus.
WPARAM ActivationWord(WORD how, HWND window) {
    return MAKEWPARAM(how, IsIconic(window) != FALSE ? 1 : 0);
}

// Brings the window to the front of the top-level windows, with the windows it owns before it.
void Raise(HWND window) {
    const WindowObject* object = Tree().Find(window);
    if (object == nullptr) {
        return;
    }
    // The owner goes to the top first and its owned windows after it, so they end up in front:
    // with A owning B, the order becomes B, A.
    Tree().Restack(*object, HWND_TOP);
    for (const HWND owned : Tree().OwnedBy(window)) {
        if (owned != window) {
            Raise(owned);
        }
    }
}

// Rules out the window being left, one under destruction, and those that are hidden, disabled or
// marked as not to be activated.
bool CanTakeActivation(HWND candidate, HWND leaving) {
    const WindowObject* window = Tree().Find(candidate);
    return window != nullptr && candidate != leaving && !window->destroying &&
           window->HasStyle(WS_VISIBLE) && !window->HasStyle(WS_DISABLED) &&
           (window->exStyle & WS_EX_NOACTIVATE) == 0;
}

// The owner comes first, so closing a dialog returns to the window that opened it; then the first
// fit top-level window in the tree's order, or null.
HWND SuccessorOf(HWND leaving) {
    const WindowObject* window = Tree().Find(leaving);
    if (window != nullptr && CanTakeActivation(window->owner, leaving)) {
        return window->owner;
    }
    for (const HWND candidate : Tree().TopLevels()) {
        if (CanTakeActivation(candidate, leaving)) {
            return candidate;
        }
    }
    return nullptr;
}

}  // namespace

FocusState& Focus() {
    static FocusState state;
    return state;
}

// The order matters: the old window hears of its loss first, then the record changes, then the new
// window is raised and told.
void Activate(HWND topLevel, WORD how) {
    const HWND previous = Focus().active;
    if (previous == topLevel) {
        // Restored while active: shown whole now, it has what it asked for, and it takes the
        // keyboard back as at its activation (an icon keeps none).
        if (topLevel != nullptr && IsIconic(topLevel) == FALSE) {
            EndAttentionRequest(topLevel);
            if (!InTree(topLevel, Focus().focus)) {
                SendMessageA(topLevel, WM_ACTIVATE, ActivationWord(how, topLevel), 0);
            }
        }
        return;
    }
    if (Alive(previous)) {
        SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(previous, WM_ACTIVATE, ActivationWord(WA_INACTIVE, previous),
                     reinterpret_cast<LPARAM>(topLevel));
    }
    // The old window may have been destroyed by its own handlers; the new one is then told of no
    // predecessor.
    const HWND formerActive = Alive(previous) ? previous : nullptr;
    // Set before WM_ACTIVATE goes out, so that the SetFocus in its default processing finds the
    // window active and doesn't activate it again.
    Focus().active = Alive(topLevel) ? topLevel : nullptr;
    display::CurrentDisplay().WindowActivated(Focus().active);
    if (Focus().active == nullptr) {
        ChangeFocus(nullptr);
        return;
    }
    EndAttentionRequest(topLevel);
    Raise(topLevel);
    SendMessageA(topLevel, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(topLevel, WM_ACTIVATE, ActivationWord(how, topLevel),
                 reinterpret_cast<LPARAM>(formerActive));
    // If a handler has activated another window, the focus is that window's affair and stays
    // untouched.
    if (Focus().active == topLevel && !InTree(topLevel, Focus().focus)) {
        ChangeFocus(nullptr);
    }
}

// A child gives up just the focus, to its parent, as activation belongs to top-level windows.
void MoveActivationAwayFrom(HWND window) {
    const WindowObject* object = Tree().Find(window);
    if (object == nullptr) {
        return;
    }
    if (object->IsChildWindow()) {
        if (InTree(window, Focus().focus)) {
            ChangeFocus(object->parent);
        }
        return;
    }
    if (Focus().active == window) {
        Activate(SuccessorOf(window), WA_ACTIVE);
    }
    // The focus can still lie inside, for instance when the window was not the active one.
    if (InTree(window, Focus().focus)) {
        ChangeFocus(nullptr);
    }
}

void ChangeFocus(HWND window) {
    const HWND previous = Focus().focus;
    if (previous == window) {
        return;
    }
    // The new focus is in place before WM_KILLFOCUS, so a handler that moves the focus again
    // wins over this call.
    Focus().focus = window;
    if (Alive(previous)) {
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    // Skipped when the WM_KILLFOCUS handler has moved the focus on or destroyed the window.
    if (window != nullptr && Focus().focus == window && Alive(window)) {
        SendMessageA(window, WM_SETFOCUS,
                     reinterpret_cast<WPARAM>(Alive(previous) ? previous : nullptr), 0);
    }
}

}  // namespace win::window

namespace win {

using window::Focus;
using window::Tree;

HWND SetFocus(HWND window) {
    // Read before the activation, which may itself move the focus.
    const HWND previous = Focus().focus;
    if (window == nullptr) {
        window::ChangeFocus(nullptr);
        return previous;
    }
    const window::WindowObject* topLevel = Tree().TopLevelOf(window);
    if (topLevel == nullptr || topLevel->desktop) {
        return nullptr;
    }
    if (Focus().active != topLevel->handle) {
        window::Activate(topLevel->handle, WA_ACTIVE);
    }
    // The activation messages may have destroyed the window.
    if (Tree().Find(window) == nullptr) {
        return nullptr;
    }
    window::ChangeFocus(window);
    return previous;
}

HWND GetFocus() {
    return Focus().focus;
}

HWND SetActiveWindow(HWND window) {
    const window::WindowObject* topLevel = Tree().TopLevelOf(window);
    if (topLevel == nullptr || topLevel->desktop) {
        return nullptr;
    }
    const HWND previous = Focus().active;
    window::Activate(topLevel->handle, WA_ACTIVE);
    return previous;
}

HWND GetActiveWindow() {
    return Focus().active;
}

HWND GetForegroundWindow() {
    return Focus().active;
}

BOOL SetForegroundWindow(HWND window) {
    // SetActiveWindow returns the former active window, which is null if there was none; the
    // second test tells that success from a failure.
    return SetActiveWindow(window) != nullptr || Focus().active == window ? TRUE : FALSE;
}

// Returns whether the window was disabled before, not whether the call worked. Messages go out
// just when the state changes.
BOOL EnableWindow(HWND window, BOOL enable) {
    window::WindowObject* object = Tree().Find(window);
    if (object == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = object->HasStyle(WS_DISABLED);
    if (enable != FALSE && wasDisabled) {
        object->style &= ~WS_DISABLED;
        SendMessageA(window, WM_ENABLE, TRUE, 0);
    } else if (enable == FALSE && !wasDisabled) {
        // Sent while the window is still enabled, so that it can end a capture or a drag; the
        // handler may destroy it, hence the new lookup.
        SendMessageA(window, WM_CANCELMODE, 0, 0);
        object = Tree().Find(window);
        if (object == nullptr) {
            return FALSE;
        }
        object->style |= WS_DISABLED;
        // A disabled window can't keep the keyboard, nor can a child inside it.
        if (Focus().focus == window || Tree().IsDescendant(window, Focus().focus)) {
            window::ChangeFocus(nullptr);
        }
        SendMessageA(window, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    const window::WindowObject* object = Tree().Find(window);
    return object != nullptr && !object->HasStyle(WS_DISABLED) ? TRUE : FALSE;
}

}  // namespace win
