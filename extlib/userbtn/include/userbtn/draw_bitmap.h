// USERBTN's one entry: draws an owner-drawn dialog button in the state its DRAWITEMSTRUCT
// describes (pressed, focused, disabled), with the control's own text and id. The dialog's
// background brush fills the button's four corner pixels, so that the button sits on the
// dialog's pattern with cut corners.
//
// Programs link the library (USERBTN.DLL, the file userbtn.dll.so) and call the entry by its
// plain name; the platform's calls it makes are bound to the program's own platform when the
// library is loaded.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

// TRUE when it drew a button; FALSE for a missing structure or a control that is no button.
extern "C" win::BOOL DrawBitmap(win::HBRUSH background, const win::DRAWITEMSTRUCT* item);
