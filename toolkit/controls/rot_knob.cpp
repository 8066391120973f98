#include "toolkit/controls/rot_knob.h"

namespace toolkit {

namespace {

constexpr win::UINT kSetRange = win::WM_USER;
constexpr win::UINT kSetValue = win::WM_USER + 2;
constexpr win::UINT kGetValue = win::WM_USER + 3;

}  // namespace

RotKnob::RotKnob(int itemId, const Dialog& dialog)
    : ToolkitObject(KindRotKnob), item(itemId, dialog) {}

win::HWND RotKnob::SetFocus() {
    return item.SetFocus();
}

win::BOOL RotKnob::SetText(const char* text) {
    return item.SetText(text);
}

int RotKnob::GetText(char* buffer, int size) {
    return item.GetText(buffer, size);
}

void RotKnob::SetRange(int low, int high) {
    item.Send(kSetRange, 0, PackedRange(low, high));
}

void RotKnob::SetValue(int value) {
    item.Send(kSetValue, SignedParam(value), 0);
}

int RotKnob::GetValue() {
    return static_cast<int>(item.Send(kGetValue, 0, 0));
}

}  // namespace toolkit
