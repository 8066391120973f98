// The active top-level window and the window with the keyboard focus.
#pragma once

#include "win/user.h"

namespace win::window {

struct FocusState {
    HWND active = nullptr;
    HWND focus = nullptr;
};

FocusState& Focus();

// Makes the top-level window active (null: none): WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to
// the one that was, then WM_NCACTIVATE and WM_ACTIVATE (how) to it; raises it and its owned
// windows. The focus leaves a window that is no longer active.
void Activate(HWND topLevel, WORD how);
// The window is being hidden, minimised or destroyed: when it is (or holds) the active window or
// the focus, these move on — to its owner or the frontmost other window, to its parent for a child.
void MoveActivationAwayFrom(HWND window);
// WM_KILLFOCUS to the old focus, WM_SETFOCUS to the new one.
void ChangeFocus(HWND window);

}  // namespace win::window
