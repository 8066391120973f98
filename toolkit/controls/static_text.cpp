#include "toolkit/controls/static_text.h"

namespace toolkit {

StaticText::StaticText(int itemId, const Dialog& dialog)
    : ToolkitObject(KindStaticText), control(itemId, dialog) {}

StaticText::StaticText(int itemId, const Window& parent, int x, int y, int width, int height,
                       const char* text)
    : ToolkitObject(KindStaticText),
      control(itemId, parent, "static", win::WS_CHILD | win::WS_VISIBLE, {x, y, width, height},
              text) {}

win::BOOL StaticText::SetText(const char* text) {
    return control.SetText(text);
}

int StaticText::GetText(char* buffer, int size) {
    return control.GetText(buffer, size);
}

}  // namespace toolkit
