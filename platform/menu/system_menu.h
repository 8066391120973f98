// The system menu of every window with WS_SYSMENU, the menu bar of a top-level window, and what
// the frame does with them: the system menu opened by a click on its box or Alt+Space, a menu bar
// item opened by a click or Alt and its mnemonic, and the commands a greyed entry refuses.
#pragma once

#include "win/user.h"

namespace win::menu {

// The window's system menu, made when first asked for; null without WS_SYSMENU.
HMENU SystemMenuOf(HWND window);
// Whether the system command may be carried out: false when the window's system menu holds it
// greyed or disabled.
bool SystemCommandEnabled(HWND window, UINT command);
// Opens the system menu below its box (over an icon, above it) and tracks it; the chosen command
// is posted to the window as WM_SYSCOMMAND.
void OpenSystemMenu(HWND window, bool byKeyboard);
// A click on the top-level window's menu bar (at bar, in screen coordinates) at a screen point:
// the item there is opened (or, without a pop-up menu, its command posted).
void ClickMenuBar(HWND window, const RECT& bar, POINT screen);
// Alt and a letter (SC_KEYMENU) in the top-level window: a space opens the system menu, a
// mnemonic its item of the menu bar (at bar, on screen).
void KeyMenu(HWND window, const RECT& bar, char character);
// The menu is now the window's menu bar (or none).
void MenuBarSet(HWND window, HMENU menu);
// The window is going: its system menu goes with it, and its menu bar (null for none).
void ForgetMenusOf(HWND window, HMENU menuBar);

}  // namespace win::menu
