// A knob-like control of a dialog: its text, its value range and its value. Turning the knob
// tells the dialog (knob::kTurnedMessage), which moves the value itself (OnKnobScroll).
#pragma once

#include "toolkit/controls/dialog_item.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class RotKnob : public ToolkitObject {
  public:
    RotKnob(int itemId, const Dialog& dialog);
    ~RotKnob() override = default;

    win::HWND SetFocus();
    win::BOOL SetText(const char* text);
    int GetText(char* buffer, int size);
    // Each cut to 16 bits.
    void SetRange(int low, int high);
    void SetValue(int value);
    int GetValue();

  private:
    DialogItem item;
};

}  // namespace toolkit
