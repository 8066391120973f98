/*
 * Hands out the selected clock, or a system clock built on first use while none is selected.
 */
#include "clock/clock.h"

#include "clock/system_clock.h"

namespace win::clock {

namespace {
Clock* selected = nullptr;
}

Clock& CurrentClock() {
    static SystemClock system;
    return selected != nullptr ? *selected : system;
}

void SelectClock(Clock* clock) {
    selected = clock;
}

}  // namespace win::clock
