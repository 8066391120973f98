// What the dialog manager keeps of each dialog besides its window: the font its units come from,
// whether a modal run has ended and with what, and the control that had the focus when the
// dialog was last deactivated.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

namespace win::dialog {

struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{};
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;
    // The id of the dialog's default push button, 0 for none.
    int defaultId = 0;
    // The owner a modal run disabled, enabled again when the run ends.
    HWND disabledOwner = nullptr;
};

// The state of a dialog window, or null for any other window.
DialogState* FindDialog(HWND dialog);
DialogState& AddDialog(HWND dialog, const DialogState& state);
// The dialog is going away: its font goes with it when the dialog made it.
void ForgetDialog(HWND dialog);

}  // namespace win::dialog
