// The analog meter item of a dialog, a control of the meter library's "AnalogMeter" class: its
// scale description, its value range and the value its needle shows.
#pragma once

#include "toolkit/controls/dialog_item.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class AmpMeter : public ToolkitObject {
  public:
    AmpMeter(int itemId, const Dialog& dialog);
    ~AmpMeter() override = default;

    // The unit and eleven mark labels, ";" between the fields ("µA;0;;;;;1000;;;;;2000"),
    // passed to the meter unchanged. Set it before the range.
    win::BOOL SetText(const char* text);
    // Each cut to 16 bits.
    void SetRange(int low, int high);
    void SetValue(int value);

  private:
    DialogItem item;
};

}  // namespace toolkit
