// The computer's clocks: CLOCK_MONOTONIC for time spans, the local time zone for the calendar.
#pragma once

#include "clock/clock.h"

namespace win::clock {

class SystemClock final : public Clock {
  public:
    std::uint64_t Now() const override;
    LocalDateTime LocalNow() const override;
    int PollTimeout(std::optional<std::uint64_t> deadline) const override;
};

}  // namespace win::clock
