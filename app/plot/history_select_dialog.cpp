#include "plot/history_select_dialog.h"

namespace quorvel {

namespace {

constexpr ChoiceGroup kSpans{2070, 4, 1, 1};  // the last hour checked at start

}  // namespace

HistorySelectDialog::HistorySelectDialog(int templateNumber, toolkit::Window& parent)
    : SelectionDialog(templateNumber, parent, kSpans) {}

}  // namespace quorvel
