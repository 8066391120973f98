// The three-dimensional control service. The platform draws every control and dialog in the
// Windows 95 look already, raised and sunken edges included, so subclassing changes nothing that
// can be seen: the calls succeed, and the service remembers which programs registered and which
// dialogs were subclassed, for whoever asks (Ctl3dIsSubclassed).
#pragma once

#include "win/base.h"

namespace win {

// Control types for Ctl3dSubclassDlg.
constexpr WORD CTL3D_BUTTONS = 0x0001;
constexpr WORD CTL3D_LISTBOXES = 0x0002;
constexpr WORD CTL3D_EDITS = 0x0004;
constexpr WORD CTL3D_COMBOS = 0x0008;
constexpr WORD CTL3D_STATICTEXTS = 0x0010;
constexpr WORD CTL3D_STATICFRAMES = 0x0020;
constexpr WORD CTL3D_ALL = 0xFFFF;

// Registers the instance; TRUE. Registering twice counts twice.
BOOL Ctl3dRegister(HINSTANCE instance);
// Undoes one registration; FALSE when the instance has none.
BOOL Ctl3dUnregister(HINSTANCE instance);
// Marks the dialog's controls of the given types as three-dimensional; FALSE when no program has
// registered or dialog is not a window.
BOOL Ctl3dSubclassDlg(HWND dialog, WORD controlTypes);
// The system colours changed; the platform's never do, so there is nothing to redo. TRUE.
BOOL Ctl3dColorChange();
// The control types the dialog was subclassed for, 0 when it was not (or is gone).
WORD Ctl3dIsSubclassed(HWND dialog);

}  // namespace win
