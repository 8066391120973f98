/*
 * Turns each call into one message or text call on the dialog item; text, selection and list stay
 * in the control.
 */
#include "toolkit/controls/combo_box.h"

namespace toolkit {

ComboBox::ComboBox(int itemId, const Dialog& dialog)
    : ToolkitObject(KindComboBox), item(itemId, dialog) {}

win::BOOL ComboBox::SetText(const char* text) {
    return item.SetText(text);
}

int ComboBox::GetText(char* buffer, int size) {
    return item.GetText(buffer, size);
}

win::HWND ComboBox::SetFocus() {
    return item.SetFocus();
}

void ComboBox::LimitText(int count) {
    item.Send(win::CB_LIMITTEXT, SignedParam(count), 0);
}

win::LRESULT ComboBox::SetEditSelection(int first, int second) {
    // With second as 0x00050002 the selection runs from position 2 to position 5, whatever first
    // holds.
    return item.Send(win::CB_SETEDITSEL, SignedParam(first), second);
}

void ComboBox::GetEditSelection(win::DWORD& start, win::DWORD& end) {
    // The addresses of both results travel as parameters, and SendMessage semantics fill them
    // before the call returns.
    item.Send(win::CB_GETEDITSEL, reinterpret_cast<win::WPARAM>(&start),
              reinterpret_cast<win::LPARAM>(&end));
}

int ComboBox::GetCount() {
    return static_cast<int>(item.Send(win::CB_GETCOUNT, 0, 0));
}

int ComboBox::AddString(const char* text) {
    // A negative result means the string was not added.
    return static_cast<int>(item.Send(win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text)));
}

}  // namespace toolkit
