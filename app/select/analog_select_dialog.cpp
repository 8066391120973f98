#include "select/analog_select_dialog.h"

namespace quorvel {

namespace {

constexpr ChoiceGroup kRanges{2060, 5, 1, 0};  // 2000 µA checked at start

}  // namespace

AnalogSelectDialog::AnalogSelectDialog(int templateNumber, toolkit::Window& parent)
    : SelectionDialog(templateNumber, parent, kRanges) {}

}  // namespace quorvel
