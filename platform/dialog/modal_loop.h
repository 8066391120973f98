// Running a dialog modally.
#pragma once

#include "resource/dialog_template.h"
#include "win/user.h"

namespace win::dialog {

// DialogBoxIndirectParamA on a template already read: the owner's top-level window is disabled
// while the dialog runs, the dialog is shown (visible style or not) and a loop of its own runs
// until EndDialog, then the dialog is destroyed. -1 when the dialog cannot be made.
INT_PTR RunDialogBox(const resource::DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner,
                     DLGPROC procedure, LPARAM param);

}  // namespace win::dialog
