/*
 * Forwards text reads and writes to the control, but puts a comparison before each write: SetText
 * asks Shows, which reads the present text back through GetText, and only a difference reaches the
 * window.
 */
#include "toolkit/controls/static_text.h"

#include <string>
#include <string_view>

namespace toolkit {

StaticText::StaticText(int itemId, const Dialog& dialog)
    : ToolkitObject(KindStaticText), control(itemId, dialog) {}

StaticText::StaticText(int itemId, const Window& parent, int x, int y, int width, int height,
                       const char* text)
    : ToolkitObject(KindStaticText),
      control(itemId, parent, "static", win::WS_CHILD | win::WS_VISIBLE, {x, y, width, height},
              text) {}

// A text the item shows already is not written again: that would repaint it for nothing.
win::BOOL StaticText::SetText(const char* text) {
    return Shows(text) ? win::TRUE : control.SetText(text);
}

bool StaticText::Shows(const char* text) {
    const std::string_view wanted = text != nullptr ? text : "";
    const win::HWND handle = control.Handle();
    // The length is asked first because it is cheap: only a text of equal length is copied and
    // compared. Null counts as the empty text.
    if (handle == nullptr || win::GetWindowTextLengthA(handle) != static_cast<int>(wanted.size())) {
        return false;
    }
    // One character more than the text, for the terminator.
    std::string shown(wanted.size() + 1, '\0');
    const int copied = GetText(shown.data(), static_cast<int>(shown.size()));
    return copied == static_cast<int>(wanted.size()) && wanted == shown.c_str();
}

int StaticText::GetText(char* buffer, int size) {
    return control.GetText(buffer, size);
}

}  // namespace toolkit
