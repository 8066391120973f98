/*
 * Keeps no check state of its own: setting and reading each send one message to the dialog's
 * control, which holds the state.
 */
#include "toolkit/controls/check_box.h"

namespace toolkit {

CheckBox::CheckBox(int itemId, const Dialog& dialog)
    : ToolkitObject(KindCheckBox), item(itemId, dialog) {}

void CheckBox::SetCheck(int state) {
    item.Send(win::BM_SETCHECK, SignedParam(state), 0);
}

int CheckBox::GetCheck() {
    return static_cast<int>(item.Send(win::BM_GETCHECK, 0, 0));
}

}  // namespace toolkit
