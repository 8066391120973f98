/*
 * Asks for a line of text and keeps it in a fixed buffer that serves as both initial value and
 * answer. The constructor fills the buffer before Show; OnInitDialog copies it into the edit
 * field, and OnCommand reads the field back only on a confirming button.
 */
#include "toolkit/standard/input_dialog.h"

#include <algorithm>
#include <cstring>

#include "toolkit/controls/string_edit.h"
#include "toolkit/drawing/center_window.h"
#include "toolkit/standard/answer_ids.h"
#include "toolkit/window/window.h"

namespace toolkit {

InputDialog::InputDialog(int templateNumber, Window& parent, const char* initialText, int longest)
    : ModalDialog(templateNumber, &parent),
      parentWindow(parent.GetWindowHandle()),
      maxLength(std::clamp(longest, 1, kLongestText)) {
    const std::size_t length =
        initialText != nullptr
            ? std::min(std::strlen(initialText), static_cast<std::size_t>(kLongestText))
            : 0;
    if (length > 0) {
        std::memcpy(text, initialText, length);
    }
    text[length] = '\0';
    Show();
}

InputDialog::~InputDialog() {
    delete edit;
}

win::INT_PTR InputDialog::OnInitDialog() {
    CenterWindow(parentWindow, GetWindowHandle());
    delete edit;
    edit = new StringEdit(kInputFieldId, *this);
    edit->SetText(text);
    edit->LimitText(maxLength);
    const int end = static_cast<int>(std::strlen(text));
    // Equal start and end select nothing and put the caret behind the text.
    edit->SetSelection(end, end);
    edit->SetFocus();
    return 0;
}

win::INT_PTR InputDialog::OnCommand(int id, int) {
    // AnswerOf counts 999 as confirming, but that id belongs to message dialogs, so it is ignored
    // here.
    const Answer answer = id == kDoneId ? Answer::None : AnswerOf(id);
    if (answer == Answer::Confirmed && edit != nullptr) {
        edit->GetText(text, kTextSize);
        // The initial text is cut to 79 characters, not to maxLength, so a longer one is shortened
        // here: a limit of 10 puts the zero at index 10.
        text[maxLength] = '\0';
    }
    if (answer != Answer::None) {
        Close();
        result = answer == Answer::Confirmed ? 1 : 0;
    }
    return 0;
}

}  // namespace toolkit
