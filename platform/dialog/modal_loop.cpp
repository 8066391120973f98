/*
 * Runs dialogs modally and offers the public calls that create, run and end them. RunDialogBox
 * disables the owner's top-level window, builds the dialog and pumps messages in RunUntilEnded.
 * EndDialog, called meanwhile, sets ended and result in the shared DialogState, enables the owner
 * and hides the dialog; the loop finds the flag at its next check. Destroying the window is left
 * to RunDialogBox, after the owner has its input back.
 */
#include "dialog/modal_loop.h"

#include "dialog/dialog_builder.h"
#include "dialog/dialog_state.h"

namespace win::dialog {

namespace {

// Gives the owner back its input, once.
void EnableOwner(DialogState& state) {
    const HWND owner = state.disabledOwner;
    // Cleared first, so that a second call, from RunDialogBox after EndDialog, finds null and does
    // nothing.
    state.disabledOwner = nullptr;
    if (owner != nullptr) {
        EnableWindow(owner, TRUE);
    }
}

// Dispatches until the dialog has ended (or gone); its result, -1 when it went without ending.
INT_PTR RunUntilEnded(HWND dialog) {
    const DialogState* state = FindDialog(dialog);
    // A dialog that was already ended while it was being built is not shown here.
    if (state != nullptr && !state->ended && IsWindowVisible(dialog) == FALSE) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    MSG message{};
    // Looked up afresh each time, because a dispatched message can destroy the dialog, and an
    // older pointer may then dangle.
    while ((state = FindDialog(dialog)) != nullptr && !state->ended) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // The quit message ends the run and goes on to the loops outside.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        if (IsDialogMessageA(dialog, &message) == FALSE) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return state != nullptr && state->ended ? state->result : -1;
}

}  // namespace

INT_PTR RunDialogBox(const resource::DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner,
                     DLGPROC procedure, LPARAM param) {
    // The owner may be a child control; its root window is the one to disable.
    const HWND ownerTop = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    // An owner already disabled, by an outer run for example, is not enabled by this one.
    const bool disable = ownerTop != nullptr && IsWindowEnabled(ownerTop) != FALSE;
    if (disable) {
        EnableWindow(ownerTop, FALSE);
    }
    const HWND dialog = BuildDialog(dialogTemplate, instance, owner, procedure, param,
                                    disable ? ownerTop : nullptr);
    if (dialog == nullptr) {
        if (disable) {
            EnableWindow(ownerTop, TRUE);
        }
        return -1;
    }
    const INT_PTR result = RunUntilEnded(dialog);
    // The state is still there after EndDialog or a quit message; the else branch serves a dialog
    // whose window is already gone.
    if (DialogState* state = FindDialog(dialog)) {
        EnableOwner(*state);
    } else if (disable && IsWindowEnabled(ownerTop) == FALSE) {
        EnableWindow(ownerTop, TRUE);
    }
    DestroyWindow(dialog);
    return result;
}

}  // namespace win::dialog

namespace win {

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM param) {
    const auto dialogTemplate = dialog::LoadDialogTemplate(instance, templateName);
    // The null last argument says that no owner was disabled for this dialog.
    return dialogTemplate
               ? dialog::BuildDialog(*dialogTemplate, instance, owner, procedure, param, nullptr)
               : nullptr;
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM param) {
    const auto read = dialog::ReadDialogTemplate(dialogTemplate);
    return read ? dialog::BuildDialog(*read, instance, owner, procedure, param, nullptr) : nullptr;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM param) {
    const auto dialogTemplate = dialog::LoadDialogTemplate(instance, templateName);
    // A template that cannot be loaded gives -1 before any window is disabled.
    return dialogTemplate ? dialog::RunDialogBox(*dialogTemplate, instance, owner, procedure, param)
                          : -1;
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM param) {
    const auto read = dialog::ReadDialogTemplate(dialogTemplate);
    return read ? dialog::RunDialogBox(*read, instance, owner, procedure, param) : -1;
}

BOOL EndDialog(HWND dialogWindow, INT_PTR result) {
    dialog::DialogState* state = dialog::FindDialog(dialogWindow);
    if (state == nullptr) {
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    // The owner takes its input back before the dialog goes, so that activation returns to it.
    dialog::EnableOwner(*state);
    ShowWindow(dialogWindow, SW_HIDE);
    return TRUE;
}

}  // namespace win
