/*
 * Forwards each button operation to the control member and hands its result straight back, keeping
 * no copy of the text or the enabled state, so both constructors' buttons behave alike afterwards.
 */
#include "toolkit/controls/push_button.h"

namespace toolkit {

PushButton::PushButton(int itemId, const Dialog& dialog)
    : ToolkitObject(KindPushButton), control(itemId, dialog) {}

PushButton::PushButton(int itemId, const Window& parent, int x, int y, int width, int height,
                       const char* text)
    : ToolkitObject(KindPushButton),
      control(itemId, parent, "button", win::WS_CHILD | win::WS_VISIBLE, {x, y, width, height},
              text) {}

PushButton::~PushButton() {
    // Done in the body because control is a member, destroyed only after this body ends.
    control.DestroyOwnWindow();
}

win::BOOL PushButton::Enable() {
    return control.Enable(true);
}

win::BOOL PushButton::Disable() {
    return control.Enable(false);
}

win::HWND PushButton::SetFocus() {
    return control.SetFocus();
}

win::BOOL PushButton::SetText(const char* text) {
    return control.SetText(text);
}

int PushButton::GetText(char* buffer, int size) {
    return control.GetText(buffer, size);
}

}  // namespace toolkit
