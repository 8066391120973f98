/*
 * Adds lines to a list box and reads the selected one back, through a ControlWindow that hides
 * which form the list has. Operations limited to one form test Attached first and return a neutral
 * result in the other.
 */
#include "toolkit/controls/list_box.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "toolkit/drawing/font.h"

namespace toolkit {

namespace {

// Without LBS_SORT a created list keeps its lines in the order they were added, and
// LBS_NOINTEGRALHEIGHT keeps the requested height instead of shrinking it to whole lines.
constexpr win::DWORD kCreatedStyle = win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER |
                                     win::WS_VSCROLL | win::WS_HSCROLL | win::LBS_NOINTEGRALHEIGHT;
constexpr int kNoLine = static_cast<int>(win::LB_ERR);

}  // namespace

ListBox::ListBox(int itemId, const Dialog& dialog)
    : ToolkitObject(KindListBox), control(itemId, dialog) {}

ListBox::ListBox(int itemId, const Window& parent, int x, int y, int width, int height,
                 const char* text)
    : ToolkitObject(KindListBox),
      control(itemId, parent, "listbox", kCreatedStyle, {x, y, width, height}, text) {}

int ListBox::AddString(const char* text) {
    return static_cast<int>(
        control.Send(win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text)));
}

int ListBox::GetSelection() {
    return control.Attached() ? static_cast<int>(control.Send(win::LB_GETCURSEL, 0, 0)) : 0;
}

// LB_GETTEXT writes the whole line with no bound, so the line goes through a buffer of its own
// length and only what fits reaches the caller's.
int ListBox::GetSelectedText(char* buffer, int size) {
    // There must be room for the terminator; a size of 0 would also make the size - 1 below wrap
    // to a huge count.
    if (buffer == nullptr || size <= 0) {
        return kNoLine;
    }
    // Emptied before the first query, so every later early return leaves the caller a valid empty
    // string.
    buffer[0] = '\0';
    if (!control.Attached()) {
        return kNoLine;
    }
    const auto index = control.Send(win::LB_GETCURSEL, 0, 0);
    if (index < 0) {
        return kNoLine;
    }
    const auto length = control.Send(win::LB_GETTEXTLEN, static_cast<win::WPARAM>(index), 0);
    if (length < 0) {
        return kNoLine;
    }
    // The reported length leaves out the terminator, hence the extra byte.
    std::vector<char> line(static_cast<std::size_t>(length) + 1, '\0');
    control.Send(win::LB_GETTEXT, static_cast<win::WPARAM>(index),
                 reinterpret_cast<win::LPARAM>(line.data()));
    // For a line of 10 characters and a size of 5, 4 are copied and 10 is returned, so a result of
    // size or more tells the caller the text was cut.
    const std::size_t copied =
        std::min(std::strlen(line.data()), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, line.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(length);
}

void ListBox::SetFont(const Font& font) {
    if (!control.Attached()) {
        // The 1 asks for an immediate redraw. The list uses the font's handle without copying it,
        // so the font must outlive that use.
        control.Send(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font.GetHandle()), 1);
    }
}

win::HWND ListBox::SetFocus() {
    return control.Attached() ? nullptr : control.SetFocus();
}

}  // namespace toolkit
