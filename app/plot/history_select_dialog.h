// The History button's small modal dialog: one of the five beamlines and one of the four time
// spans. The choice comes back packed, 10 × beamline (1 to 5) + span (1 for the last 6 minutes, 2
// the last hour, 3 the last 12 hours, 4 the last 72 hours), or 0 when cancelled; it opens on
// Targets M+E over the last hour. Constructing it runs it to its end.
#pragma once

#include "select/selection_dialog.h"

namespace quorvel {

class HistorySelectDialog : public SelectionDialog {
  public:
    static constexpr int kTemplate = 8004;

    // Runs the dialog over the parent (the main window) until it has ended.
    HistorySelectDialog(int templateNumber, toolkit::Window& parent);
};

}  // namespace quorvel
