// The monitor's time base: the time of day the datagrams carry, not the computer's clock. Each
// timer tick reads the time text and says how many one-second history steps have passed.
#pragma once

#include <cstdint>

#include "station/station_state.h"

namespace quorvel {

constexpr std::int32_t kLastSecondOfDay = 86399;  // 23:59:59

struct StationClock {
    std::int32_t secondOfDay;      // of the present time text
    std::int32_t lastSecondOfDay;  // of the previous tick; -1 for none

    void Reset();

    // Reads hours, minutes and seconds from the character pairs at 0, 3 and 6 of "hh:mm:ss". Each
    // pair converts as a decimal number that may start with white space and a sign; a pair without
    // digits counts 0. A shorter text reads 0 for the pairs it lacks; there is no range check.
    void ComputeSecondOfDay(const char (&timeText)[kShortTextSize]);

    // The steps this tick takes, and the tick is remembered for the next one: one on the first
    // tick, none while the time stands still or goes back, and exactly one after a tick at
    // 23:59:59.
    std::int32_t TakeTickSteps();
};

}  // namespace quorvel
