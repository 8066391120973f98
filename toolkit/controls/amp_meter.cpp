#include "toolkit/controls/amp_meter.h"

namespace toolkit {

namespace {

constexpr win::UINT kSetValue = win::WM_USER;
constexpr win::UINT kSetRange = win::WM_USER + 1;

}  // namespace

AmpMeter::AmpMeter(int itemId, const Dialog& dialog)
    : ToolkitObject(KindAmpMeter), item(itemId, dialog) {}

win::BOOL AmpMeter::SetText(const char* text) {
    return item.SetText(text);
}

void AmpMeter::SetRange(int low, int high) {
    item.Send(kSetRange, 0, PackedRange(low, high));
}

void AmpMeter::SetValue(int value) {
    item.Send(kSetValue, SignedParam(value), 0);
}

}  // namespace toolkit
