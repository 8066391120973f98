/*
 * Turns a dialog template into a question with a yes-or-no result. OnInitDialog prepares the
 * template's items, and OnCommand translates the pressed button and stores the answer for
 * GetResult().
 */
#include "toolkit/standard/message_dialog.h"

#include "toolkit/controls/static_text.h"
#include "toolkit/drawing/center_window.h"
#include "toolkit/standard/answer_ids.h"
#include "toolkit/window/window.h"

namespace toolkit {

MessageDialog::MessageDialog(int templateNumber, Window& parent, const char* message)
    : ModalDialog(templateNumber, &parent), text(message), parentWindow(parent.GetWindowHandle()) {
    // Comes last because OnInitDialog reads text and parentWindow, which must be set by then.
    Show();
}

MessageDialog::MessageDialog(int templateNumber, Dialog& parent, const char* message)
    : ModalDialog(templateNumber, &parent), text(message), parentWindow(parent.GetWindowHandle()) {
    Show();
}

win::INT_PTR MessageDialog::OnInitDialog() {
    CenterWindow(parentWindow, GetWindowHandle());
    if (text != nullptr) {
        StaticText(kMessageTextId, *this).SetText(text);
    }
    // The order of kConfirmingIds decides: the first of them that the template has gets the focus.
    for (const int id : kConfirmingIds) {
        if (const win::HWND button = win::GetDlgItem(GetWindowHandle(), id)) {
            win::SetFocus(button);
            break;
        }
    }
    // The focus has been set.
    return 0;
}

win::INT_PTR MessageDialog::OnCommand(int id, int) {
    const Answer answer = AnswerOf(id);
    if (answer != Answer::None) {
        Close();
        result = answer == Answer::Confirmed ? 1 : 0;
    }
    return 0;
}

}  // namespace toolkit
