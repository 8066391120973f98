/*
 * Passes the meter's text, range and value straight to the dialog item and keeps no copy; a range
 * of 0 to 2000 travels as 0x07D00000.
 */
#include "toolkit/controls/amp_meter.h"

#include "anamtr/analog_meter.h"

namespace toolkit {

AmpMeter::AmpMeter(int itemId, const Dialog& dialog)
    : ToolkitObject(KindAmpMeter), item(itemId, dialog) {}

win::BOOL AmpMeter::SetText(const char* text) {
    return item.SetText(text);
}

void AmpMeter::SetRange(int low, int high) {
    item.Send(anamtr::kSetRangeMessage, 0, PackedRange(low, high));
}

void AmpMeter::SetValue(int value) {
    item.Send(anamtr::kSetValueMessage, SignedParam(value), 0);
}

}  // namespace toolkit
