// A pop-up menu on the screen: a top-level pop-up window of the platform's own class, so that a
// display server shows it like any window, and the loop that tracks it by mouse and keyboard.
#pragma once

#include <functional>

#include "win/user.h"

namespace win::menu {

struct TrackRequest {
    HMENU menu = nullptr;
    POINT at{};      // screen position of the menu's top left corner (see flags)
    UINT flags = 0;  // TPM_ alignment
    HWND owner = nullptr;
    bool byKeyboard = false;  // the first item starts highlighted
    // Items the caller greys beyond their own state (the system menu's, by the window's state).
    std::function<bool(UINT_PTR command)> refused;
};

// Shows the menu and tracks it: the mouse highlights, a button released over an item chooses
// it, a press outside cancels; Up, Down, Home and End move, Enter chooses, Esc and Alt cancel,
// a mnemonic chooses. Greyed items are shown but cannot be chosen. Other windows' messages
// (timers, paints) are dispatched meanwhile. Returns the command chosen, 0 for none.
UINT_PTR TrackMenu(const TrackRequest& request);

}  // namespace win::menu
