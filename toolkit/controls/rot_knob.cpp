/*
 * Turns the knob's operations into window calls and private knob messages; range and value live in
 * the control, not here.
 */
#include "toolkit/controls/rot_knob.h"

#include "toolkit/controls/knob_messages.h"

namespace toolkit {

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
    // OnKnobScroll reads each half back as signed, so a limit of 40000 would be taken there as
    // -25536.
    item.Send(knob::kSetRangeMessage, 0, PackedRange(low, high));
}

void RotKnob::SetValue(int value) {
    item.Send(knob::kSetValueMessage, SignedParam(value), 0);
}

int RotKnob::GetValue() {
    return static_cast<int>(item.Send(knob::kGetValueMessage, 0, 0));
}

}  // namespace toolkit
