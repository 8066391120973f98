#include "controls/clipboard_text.h"

namespace win::controls {

namespace {

std::string& Held() {
    static std::string text;
    return text;
}

}  // namespace

bool PutClipboardText(HWND, std::string_view text) {
    Held().assign(text);
    return true;
}

std::string ClipboardText(HWND) {
    return Held();
}

}  // namespace win::controls
