// The bell and message boxes.
#pragma once

#include "win/base.h"
#include "win/dialogs.h"

namespace win {

// ---- The bell ----

// MessageBeep types.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// Rings the display's bell; a headless platform records the beep instead.
BOOL MessageBeep(UINT type);

// ---- Message boxes ----

// Button sets.
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
// Icons (the MessageBeep types above) under their other names.
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// The button that has the focus first.
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
// What the box disables while it is open: its owner (MB_APPLMODAL), or every top-level window of
// the program when there is no owner (MB_TASKMODAL); MB_SYSTEMMODAL also keeps it on top.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_MODEMASK = 0x3000;

// A modal box centred on the screen with the text (lines broken at line feeds and between
// words), the caption ("Error" when null), the buttons, the icon and the default button of type.
// Returns the id of the button chosen; Esc chooses Cancel, or OK in a box with OK alone. 0 when
// the box cannot be made.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

}  // namespace win
