// The display with no server behind it: what would reach the screen is kept for tests to read.
#pragma once

#include <vector>

#include "display/display_backend.h"

namespace win::display {

class HeadlessDisplay final : public DisplayBackend {
public:
    void Bell(UINT beepType) override;

    // The type of every beep rung so far, oldest first.
    const std::vector<UINT>& Bells() const { return bells; }
    void ForgetBells() { bells.clear(); }

private:
    std::vector<UINT> bells;
};

// The process's headless display, the default backend.
HeadlessDisplay& Headless();

}  // namespace win::display
