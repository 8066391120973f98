// The dialog manager's keyboard interface: the order of tab stops and groups, moving the focus
// the way a dialog does (an edit's text selected, the default push button's look following a
// focused push button), and the keys IsDialogMessageA takes over: Tab and Shift+Tab, the arrows
// inside a group, Enter for the focused or default push button (IDOK without one), Esc for
// IDCANCEL, and mnemonics, with Alt or, where the control does not want characters, without.
#pragma once

#include "win/user.h"

namespace win::dialog {

// The control of the dialog (a direct child) that window is or lies in; null for the dialog
// itself or a window outside it.
HWND ControlOf(HWND dialog, HWND window);
void SetDialogFocus(HWND dialog, HWND control);
// Gives the push buttons the look that goes with the focus on focused: the focused push button
// looks like the default one, else the dialog's default button does.
void ShowDefaultButtonFor(HWND dialog, HWND focused);
// Sends the dialog the command of a push button (BN_CLICKED), unless that button is disabled.
void PressButton(HWND dialog, int id);

}  // namespace win::dialog
