// The default dialog procedure: the window procedure of the dialog class. It offers every message
// to the dialog's own procedure first and does the dialog manager's part for what that leaves.
#include "dialog/dialog_navigation.h"
#include "dialog/dialog_state.h"
#include "win/gdi.h"

namespace win::dialog {

namespace {

// Messages whose answer is the dialog procedure's return value itself; for the others the
// procedure returns TRUE and leaves the answer in DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_QUERYDRAGICON:
            return true;
        default:
            return false;
    }
}

// The background is the brush the dialog answers WM_CTLCOLORDLG with.
LRESULT EraseBackground(HWND dialog, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (GetObjectType(brush) != OBJ_BRUSH) {
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    RECT client{};
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
    return TRUE;
}

// Deactivated, the dialog remembers its focus; activated, it gets it back, or keeps the keyboard
// itself when no control of it has had the focus.
LRESULT Activated(HWND dialog, WPARAM wParam) {
    DialogState* state = FindDialog(dialog);
    const HWND focus = GetFocus();
    if (LOWORD(wParam) == WA_INACTIVE) {
        if (state != nullptr && ControlOf(dialog, focus) != nullptr) {
            state->savedFocus = focus;
        }
        return 0;
    }
    if (HIWORD(wParam) != 0 || state == nullptr) {
        return 0;  // minimised: no focus
    }
    const HWND saved = state->savedFocus;
    if (saved != nullptr && ControlOf(dialog, saved) != nullptr) {
        SetDialogFocus(dialog, saved);
    } else if (focus != dialog && ControlOf(dialog, focus) == nullptr) {
        SetFocus(dialog);
    }
    return 0;
}

LRESULT CloseAsCancel(HWND dialog) {
    PressButton(dialog, IDCANCEL);
    return 0;
}

LRESULT DefaultId(HWND dialog) {
    const DialogState* state = FindDialog(dialog);
    if (state == nullptr || state->defaultId == 0) {
        return 0;
    }
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID));
}

LRESULT SetDefaultId(HWND dialog, WPARAM id) {
    DialogState* state = FindDialog(dialog);
    if (state == nullptr) {
        return FALSE;
    }
    state->defaultId = static_cast<int>(id);
    ShowDefaultButtonFor(dialog, ControlOf(dialog, GetFocus()));
    return TRUE;
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    const HWND target =
        LOWORD(static_cast<UINT_PTR>(lParam)) != 0
            ? reinterpret_cast<HWND>(wParam)
            : GetNextDlgTabItem(dialog, ControlOf(dialog, GetFocus()), wParam != 0 ? TRUE : FALSE);
    SetDialogFocus(dialog, target);
    return 0;
}

LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
        case WM_ACTIVATE:
            return Activated(dialog, wParam);
        case WM_CLOSE:
            return CloseAsCancel(dialog);
        case DM_GETDEFID:
            return DefaultId(dialog);
        case DM_SETDEFID:
            return SetDefaultId(dialog, wParam);
        case WM_NEXTDLGCTL:
            return NextControl(dialog, wParam, lParam);
        case WM_GETFONT: {
            const DialogState* state = FindDialog(dialog);
            return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
        }
        case WM_INITDIALOG:
            return 0;
        default:
            return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

}  // namespace win::dialog

namespace win {

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
    LRESULT answer = 0;
    bool handled = false;
    if (procedure != nullptr) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR result = procedure(dialog, message, wParam, lParam);
        handled = result != 0 || message == WM_INITDIALOG;
        if (IsWindow(dialog) == FALSE) {
            return result;
        }
        answer =
            dialog::AnswersDirectly(message) ? result : GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
    }
    if (message == WM_NCDESTROY) {
        // Whatever the procedure said, the dialog manager lets go of the dialog.
        dialog::ForgetDialog(dialog);
        return handled ? answer : DefWindowProcA(dialog, message, wParam, lParam);
    }
    return handled ? answer : dialog::DefaultProcessing(dialog, message, wParam, lParam);
}

}  // namespace win
