// Dialog boxes: dialog styles, the standard button ids, templates, modeless and modal
// dialogs, the dialog manager and dialog items.
#pragma once

#include "win/base.h"
#include "win/messages.h"

namespace win {

// ---- Dialog styles ----
// The values a dialog template carries. The resource compiler reads these same constants, so a
// script and the dialog manager can never disagree about a bit (the controls' styles:
// win/controls.h).
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Dialog and message box results: the ids of the standard buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---- Dialog boxes ----

// The window extra bytes of a dialog: the result of the message its procedure handled, its
// procedure, and a word for the program.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC));
constexpr int DWL_MSGRESULT = DWLP_MSGRESULT;
constexpr int DWL_DLGPROC = DWLP_DLGPROC;
constexpr int DWL_USER = DWLP_USER;
// What a window class for dialogs reserves at least.
constexpr int DLGWINDOWEXTRA = 30;

// Messages between the dialog manager and its dialogs and controls.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DM_REPOSITION = WM_USER + 2;
// DM_GETDEFID's answer carries this in its high word when there is a default push button.
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers and the button and edit messages the dialog manager sends are with the
// control messages (win/controls.h).

#pragma pack(push, 2)
// The fixed head of a dialog template in memory; the menu, class, caption, font and items follow
// it as the binary template format lays them out.
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    std::int16_t x;
    std::int16_t y;
    std::int16_t cx;
    std::int16_t cy;
};
#pragma pack(pop)
using LPCDLGTEMPLATEA = const DLGTEMPLATE*;

// A dialog from a template: positions and sizes in dialog units of the template's font ("System"
// when it names none), placed relative to the owner's client area unless DS_ABSALIGN, kept on
// the screen. Every item gets WM_SETFONT with the dialog font; the dialog gets WM_SETFONT when the
// template sets a font, then WM_INITDIALOG with param. A non-zero answer gives the focus to the
// first tab stop; zero leaves it where the procedure put it. Null when the template is missing or
// malformed, a class is unknown (unless DS_NOFAILCREATE) or WM_INITDIALOG destroyed the dialog.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM param);
// The template in memory must be complete: it is read as far as it says it goes.
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM param);
inline HWND CreateDialogA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure) {
    return CreateDialogParamA(instance, templateName, owner, procedure, 0);
}
// The same dialog, run modally: the owner's top-level window is disabled until the dialog ends,
// and a loop of its own (IsDialogMessageA for the dialog, every other window's messages
// dispatched as usual, timers included) runs until EndDialog. Returns EndDialog's result, -1
// when the dialog cannot be made.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM param);
inline INT_PTR DialogBoxA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure) {
    return DialogBoxParamA(instance, templateName, owner, procedure, 0);
}
// Marks a modal dialog ended with result and gives its owner back its input; the loop ends once
// the handler that called it has returned. A modeless dialog is hidden.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles a message for the dialog or one of its controls, keyboard navigation included, and
// returns TRUE; FALSE for another window's message, which the caller dispatches.
BOOL IsDialogMessageA(HWND dialog, LPMSG message);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// The next (or previous) visible, enabled WS_TABSTOP control after control, round the dialog.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of control's WS_GROUP group, round the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the System dialog font: width in the low word, height in the high word.
LONG GetDialogBaseUnits();

}  // namespace win
