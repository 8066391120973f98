// Making a dialog and its items from a template.
#pragma once

#include "resource/dialog_template.h"
#include "win/user.h"

namespace win::dialog {

// CreateDialogIndirectParamA on a template already read. disabledOwner is the window a modal run
// disabled for the dialog (null for a modeless one), enabled again by EndDialog.
HWND BuildDialog(const resource::DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner,
                 DLGPROC procedure, LPARAM param, HWND disabledOwner);

// The template of a dialog resource of the module, read; nothing when it is missing or malformed.
std::optional<resource::DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name);
// A template in memory, read as far as it goes.
std::optional<resource::DialogTemplate> ReadDialogTemplate(LPCDLGTEMPLATEA dialogTemplate);

}  // namespace win::dialog
