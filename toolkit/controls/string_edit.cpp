/*
 * Runs one set of edit operations over two forms of field, with control.Attached() choosing the
 * behaviour: a dialog item gets plain text calls, a created multi-line field gets edit messages or
 * direct window calls. The text, selection and font stay with the edit window.
 */
#include "toolkit/controls/string_edit.h"

#include "toolkit/drawing/font.h"

namespace toolkit {

namespace {

constexpr win::DWORD kCreatedStyle = win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER |
                                     win::WS_VSCROLL | win::WS_HSCROLL | win::ES_MULTILINE |
                                     win::ES_AUTOVSCROLL | win::ES_AUTOHSCROLL | win::ES_NOHIDESEL;

win::LPARAM TextParam(const char* text) {
    return reinterpret_cast<win::LPARAM>(text);
}

}  // namespace

StringEdit::StringEdit(int itemId, const Dialog& dialog)
    : ToolkitObject(KindStringEdit), control(itemId, dialog) {}

StringEdit::StringEdit(int itemId, const Window& parent, int x, int y, int width, int height,
                       const char* text)
    : ToolkitObject(KindStringEdit),
      control(itemId, parent, "edit", kCreatedStyle, {x, y, width, height}, text) {}

StringEdit::~StringEdit() {
    control.DestroyOwnWindow();
}

void StringEdit::SetText(const char* text) {
    if (control.Attached()) {
        control.SetText(text);
    } else {
        // The 0 makes the replacement one that the user cannot undo.
        control.Send(win::EM_REPLACESEL, 0, TextParam(text));
    }
}

int StringEdit::GetText(char* buffer, int size) {
    return control.GetText(buffer, size);
}

win::HWND StringEdit::SetFocus() {
    return control.SetFocus();
}

void StringEdit::LimitText(int count) {
    if (control.Attached()) {
        control.Send(win::EM_LIMITTEXT, SignedParam(count), 0);
    }
}

void StringEdit::SetSelection(int start, int end) {
    // Positions count characters from 0, with end just past the last one selected; 0 and -1 select
    // everything.
    control.Send(win::EM_SETSEL, SignedParam(start), end);
    if (!control.Attached()) {
        control.Send(win::EM_SCROLLCARET, 0, 0);
    }
}

void StringEdit::GetSelection(win::DWORD& start, win::DWORD& end) {
    // The control writes both positions through the pointers, as full 32-bit values; the message's
    // own result could hold only 16 bits of each.
    control.Send(win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                 reinterpret_cast<win::LPARAM>(&end));
}

void StringEdit::Resize(int width, int height) {
    if (!control.Attached()) {
        // The field moves to the parent's top left corner, whatever x and y it was created with.
        win::MoveWindow(control.OwnWindow(), 0, 0, width, height, win::TRUE);
    }
}

void StringEdit::SetFont(const Font& font) {
    if (!control.Attached()) {
        // The final 1 asks for an immediate redraw.
        control.Send(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font.GetHandle()), 1);
    }
}

int StringEdit::GetLineCount() {
    return control.Attached() ? 1 : static_cast<int>(control.Send(win::EM_GETLINECOUNT, 0, 0));
}

}  // namespace toolkit
