// The Analog button's question: which beamline, on which full-scale range. The result is
// 10 × beamline (1 Inj 1 to 5 NA) + range (1 for 2000 µA, 2 for 100, 3 for 50, 4 for 20, 5 for
// 10 µA); it opens on Targets M+E at 2000 µA.
#pragma once

#include "select/selection_dialog.h"

namespace quorvel {

class AnalogSelectDialog : public SelectionDialog {
  public:
    static constexpr int kTemplate = 8003;

    // Runs the dialog over the parent (the main window) until it has ended.
    AnalogSelectDialog(int templateNumber, toolkit::Window& parent);
};

}  // namespace quorvel
