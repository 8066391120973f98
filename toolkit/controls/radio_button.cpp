/*
 * Sets and reads the check mark by messages to the dialog item, with no copy of the state kept
 * here.
 */
#include "toolkit/controls/radio_button.h"

namespace toolkit {

RadioButton::RadioButton(int itemId, const Dialog& dialog)
    : ToolkitObject(KindRadioButton), item(itemId, dialog) {}

void RadioButton::SetCheck(int state) {
    item.Send(win::BM_SETCHECK, SignedParam(state), 0);
}

int RadioButton::GetCheck() {
    return static_cast<int>(item.Send(win::BM_GETCHECK, 0, 0));
}

}  // namespace toolkit
