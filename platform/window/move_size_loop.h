// Moving a window by its caption and sizing it by its frame with the mouse: SC_MOVE and SC_SIZE
// run a loop of their own, holding the capture, until the button comes up (Esc puts the window
// back). It works the same with a display server and headless, where a test injects the moves.
#pragma once

#include "win/user.h"

namespace win::window {

// command is SC_MOVE, or SC_SIZE plus the side (1 left ... 8 bottom right, as the frame's hit
// codes HTLEFT ... HTBOTTOMRIGHT are ordered). pressedAt is the screen point where the button went
// down, as a mouse-made WM_SYSCOMMAND carries it; 0 takes the cursor's position now. Returns at
// once unless the left button is down.
void RunMoveSizeLoop(HWND window, UINT command, LPARAM pressedAt);

}  // namespace win::window
