/*
 * Decides where the keyboard focus goes in a dialog and turns key messages into focus moves and
 * button commands. IsDialogMessageA passes keys to HandleKey, which asks the target window through
 * WM_GETDLGCODE what it wants to keep; unclaimed keys become a tab move, an arrow move, a mnemonic
 * or a WM_COMMAND. Movement rests on a fresh list of the dialog's direct children and the circular
 * search in NextRound. Focus changes go through SetDialogFocus, so the text selection and the
 * default button's look follow. Nothing is stored between calls; the default id is asked of the
 * dialog with DM_GETDEFID.
 */
#include "dialog/dialog_navigation.h"

#include <string>
#include <vector>

#include "text/mnemonic.h"

namespace win::dialog {

namespace {

// Passing the key and message lets a control answer for that one key. A null control has no flags,
// so callers may pass a failed lookup straight in.
LRESULT DialogCodeOf(HWND control, WPARAM key = 0, const MSG* message = nullptr) {
    return control != nullptr
               ? SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(message))
               : 0;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

bool IsPushButton(LRESULT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// A snapshot of the direct children: code run by later messages can change the tree without
// upsetting a loop over this list.
std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    return controls;
}

// By the control's own style: while WM_INITDIALOG runs the dialog itself is not shown yet.
bool CanTakeFocus(HWND control) {
    return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

int IndexOf(const std::vector<HWND>& controls, HWND control) {
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index] == control) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// The first control from start (exclusive) stepping round [first, end) that qualifies.
template <typename Qualifies>
HWND NextRound(const std::vector<HWND>& controls, int first, int end, int start, bool backwards,
               Qualifies qualifies) {
    // start must lie in [first, end). Stepping count times ends on start itself, so a lone
    // qualifying control is found again.
    const int count = end - first;
    for (int step = 1; step <= count; ++step) {
        // Adding 2 * count keeps the dividend positive when going backwards: with first 0, count 4
        // and start 0, step 1 gives (0 - 1 + 8) % 4 = 3.
        const int offset =
            ((start - first) + (backwards ? -step : step) % count + 2 * count) % count;
        const HWND candidate = controls[static_cast<std::size_t>(first + offset)];
        if (qualifies(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

std::string TextOf(HWND window) {
    // One extra character makes room for the terminator; the resize then trims to what was really
    // copied.
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(window), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool HasMnemonic(HWND control, LRESULT code, char wanted) {
    if ((code & DLGC_WANTCHARS) != 0 || (code & DLGC_HASSETSEL) != 0) {
        return false;  // an edit's text is what the user types, not a label
    }
    // With SS_NOPREFIX an ampersand is plain text and marks no mnemonic.
    if ((code & DLGC_STATIC) != 0 && (StyleOf(control) & SS_NOPREFIX) != 0) {
        return false;
    }
    return text::HasMnemonic(TextOf(control), wanted);
}

// Acts on the control whose mnemonic is character, searching on from the focus; false for none.
bool ChooseMnemonic(HWND dialog, HWND from, char character) {
    const std::vector<HWND> controls = ControlsOf(dialog);
    if (controls.empty()) {
        return false;
    }
    // The focus may sit in a window nested inside a control, so it is mapped to the direct child
    // first. With no such child the search starts at the last control, making the first one the
    // first candidate.
    const int start = IndexOf(controls, ControlOf(dialog, from));
    LRESULT code = 0;
    const HWND found = NextRound(controls, 0, static_cast<int>(controls.size()),
                                 start < 0 ? static_cast<int>(controls.size()) - 1 : start, false,
                                 [&](HWND candidate) {
                                     if (!CanTakeFocus(candidate)) {
                                         return false;
                                     }
                                     // Captured by reference: the search stops at the first match,
                                     // so afterwards code holds the flags of the control found.
                                     code = DialogCodeOf(candidate);
                                     return HasMnemonic(candidate, code, character);
                                 });
    if (found == nullptr) {
        return false;
    }
    if ((code & DLGC_STATIC) != 0) {
        // A label's mnemonic leads to the control after it.
        SetDialogFocus(dialog, GetNextDlgTabItem(dialog, found, FALSE));
    } else if (IsPushButton(code)) {
        // Push buttons are handled before the DLGC_BUTTON test, since they can report that flag as
        // well. They are clicked without a focus move here.
        SendMessageA(found, BM_CLICK, 0, 0);
    } else if ((code & DLGC_BUTTON) != 0 || (code & DLGC_RADIOBUTTON) != 0) {
        SetDialogFocus(dialog, found);
        SendMessageA(found, BM_CLICK, 0, 0);
    } else {
        SetDialogFocus(dialog, found);
    }
    return true;
}

void PressEnter(HWND dialog, HWND focus) {
    const HWND control = ControlOf(dialog, focus);
    // A focused push button takes precedence over the default one.
    if (control != nullptr && IsPushButton(DialogCodeOf(control))) {
        PressButton(dialog, GetDlgCtrlID(control));
        return;
    }
    const LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    const auto packed = static_cast<UINT_PTR>(answer);
    // Without DC_HASDEFID in the high word the low word means nothing, and Enter counts as IDOK.
    PressButton(dialog, HIWORD(packed) == DC_HASDEFID ? LOWORD(packed) : IDOK);
}

void MoveInGroup(HWND dialog, HWND focus, bool backwards) {
    const HWND control = ControlOf(dialog, focus);
    const HWND next = GetNextDlgGroupItem(dialog, control, backwards ? TRUE : FALSE);
    // The group search hands back the same control when no other one can take the focus.
    if (next == nullptr || next == control) {
        return;
    }
    SetDialogFocus(dialog, next);
    // Arrows also select an automatic radio button; other controls merely receive the focus.
    if ((DialogCodeOf(next) & DLGC_RADIOBUTTON) != 0 &&
        (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        SendMessageA(next, BM_CLICK, 0, 0);
    }
}

bool ShiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}

// Takes over a key message of the dialog; false when it is left to its window.
bool HandleKey(HWND dialog, const MSG& message) {
    const LRESULT code = DialogCodeOf(message.hwnd, message.wParam, &message);
    // This flag claims the message outright and overrides all the rules below.
    if ((code & DLGC_WANTMESSAGE) != 0) {
        return false;
    }
    // Alt with a letter is tried even when the control wants characters; a plain letter, below, is
    // left to such a control.
    if (message.message == WM_SYSCHAR) {
        return ChooseMnemonic(dialog, message.hwnd, static_cast<char>(message.wParam));
    }
    if (message.message == WM_CHAR) {
        return (code & DLGC_WANTCHARS) == 0 &&
               ChooseMnemonic(dialog, message.hwnd, static_cast<char>(message.wParam));
    }
    switch (message.wParam) {
        case VK_TAB:
            if ((code & DLGC_WANTTAB) != 0) {
                return false;
            }
            SetDialogFocus(dialog, GetNextDlgTabItem(dialog, ControlOf(dialog, message.hwnd),
                                                     ShiftDown() ? TRUE : FALSE));
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if ((code & DLGC_WANTARROWS) != 0) {
                return false;
            }
            MoveInGroup(dialog, message.hwnd, message.wParam == VK_LEFT || message.wParam == VK_UP);
            return true;
        // Enter and Esc have no flag of their own here: a control keeps them only through
        // DLGC_WANTMESSAGE.
        case VK_RETURN:
            PressEnter(dialog, message.hwnd);
            return true;
        case VK_ESCAPE:
            PressButton(dialog, IDCANCEL);
            return true;
        // An untouched key is translated and dispatched by IsDialogMessageA; a letter then returns
        // as WM_CHAR and gets its chance as a mnemonic.
        default:
            return false;
    }
}

bool IsKeyForDialog(UINT message) {
    return message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSCHAR;
}

}  // namespace

HWND ControlOf(HWND dialog, HWND window) {
    if (window == dialog || IsChild(dialog, window) == FALSE) {
        return nullptr;
    }
    // IsChild has shown that dialog is an ancestor, so the climb ends there. An edit inside a
    // combo box yields the combo box.
    while (GetParent(window) != dialog) {
        window = GetParent(window);
    }
    return window;
}

void ShowDefaultButtonFor(HWND dialog, HWND focused) {
    HWND wanted = nullptr;
    if (focused != nullptr && IsPushButton(DialogCodeOf(focused))) {
        wanted = focused;
    } else {
        const auto answer = static_cast<UINT_PTR>(SendMessageA(dialog, DM_GETDEFID, 0, 0));
        const HWND defaultButton =
            HIWORD(answer) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(answer)) : nullptr;
        // The default id may name a control that is missing or no push button; then no button gets
        // the default look.
        wanted = IsPushButton(DialogCodeOf(defaultButton)) ? defaultButton : nullptr;
    }
    for (const HWND control : ControlsOf(dialog)) {
        // Only buttons whose look is wrong are restyled, which avoids needless repainting.
        const LRESULT code = DialogCodeOf(control);
        if (control == wanted && (code & DLGC_UNDEFPUSHBUTTON) != 0) {
            SendMessageA(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        } else if (control != wanted && (code & DLGC_DEFPUSHBUTTON) != 0) {
            SendMessageA(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
    }
}

void SetDialogFocus(HWND dialog, HWND control) {
    // Null is accepted because callers pass the result of GetNextDlgTabItem directly.
    if (control == nullptr || IsWindow(control) == FALSE) {
        return;
    }
    // A control that supports EM_SETSEL has its whole text selected, so typing replaces it.
    if ((DialogCodeOf(control) & DLGC_HASSETSEL) != 0) {
        SendMessageA(control, EM_SETSEL, 0, -1);
    }
    ShowDefaultButtonFor(dialog, control);
    SetFocus(control);
}

void PressButton(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    // Only a disabled button blocks the command. A missing one does not, so Esc still sends
    // IDCANCEL, with a null lParam, to a dialog without a Cancel button.
    if (button != nullptr && IsWindowEnabled(button) == FALSE) {
        MessageBeep(MB_OK);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

}  // namespace win::dialog

namespace win {

using dialog::ControlsOf;
using dialog::IndexOf;
using dialog::NextRound;

HWND GetNextDlgTabItem(HWND dialogWindow, HWND control, BOOL previous) {
    const std::vector<HWND> controls = ControlsOf(dialogWindow);
    if (controls.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(controls.size());
    int start = IndexOf(controls, dialog::ControlOf(dialogWindow, control));
    if (start < 0) {
        // Chosen so that the first step lands on the first control going forwards, or on the last
        // going backwards.
        start = previous != FALSE ? 0 : count - 1;
    }
    const HWND next = NextRound(controls, 0, count, start, previous != FALSE, [](HWND candidate) {
        return dialog::CanTakeFocus(candidate) && (dialog::StyleOf(candidate) & WS_TABSTOP) != 0;
    });
    // With no tab stop available the caller gets its own control back, which may be null.
    return next != nullptr ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialogWindow, HWND control, BOOL previous) {
    const std::vector<HWND> controls = ControlsOf(dialogWindow);
    if (controls.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(controls.size());
    int at = IndexOf(controls, dialog::ControlOf(dialogWindow, control));
    at = at < 0 ? 0 : at;
    auto startsGroup = [&](int index) {
        return (dialog::StyleOf(controls[static_cast<std::size_t>(index)]) & WS_GROUP) != 0;
    };
    // A group runs from the nearest WS_GROUP control at or before this one up to the next. With
    // WS_GROUP on 0, 2 and 5, control 3 lies in [2, 5), and the arrows cycle through 2, 3 and 4.
    int first = at;
    while (first > 0 && !startsGroup(first)) {
        --first;
    }
    int end = at + 1;
    while (end < count && !startsGroup(end)) {
        ++end;
    }
    const HWND next = NextRound(controls, first, end, at, previous != FALSE, dialog::CanTakeFocus);
    return next != nullptr ? next : controls[static_cast<std::size_t>(at)];
}

BOOL IsDialogMessageA(HWND dialogWindow, LPMSG message) {
    // Messages for windows outside the dialog are refused, and the caller must dispatch them
    // itself.
    if (message == nullptr || IsWindow(dialogWindow) == FALSE ||
        (message->hwnd != dialogWindow && IsChild(dialogWindow, message->hwnd) == FALSE)) {
        return FALSE;
    }
    // A key taken over skips TranslateMessage, so it produces no WM_CHAR afterwards.
    if (dialog::IsKeyForDialog(message->message) && dialog::HandleKey(dialogWindow, *message)) {
        return TRUE;
    }
    TranslateMessage(message);
    DispatchMessageA(message);
    // Other messages of the dialog have been dispatched by now, so TRUE also tells the caller not
    // to dispatch them again.
    return TRUE;
}

}  // namespace win
