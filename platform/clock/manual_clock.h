// A clock that moves only when told to: tests advance it and timers then fire by its time. The
// local date and time run along with it from a chosen start.
#pragma once

#include "clock/clock.h"

namespace win::clock {

class ManualClock final : public Clock {
  public:
    // Starts at tick 0 and at the given local date and time (its weekday is computed).
    explicit ManualClock(int year = 1995, int month = 10, int day = 25, int hour = 12,
                         int minute = 0, int second = 0);

    std::uint64_t Now() const override { return now; }
    LocalDateTime LocalNow() const override;
    // Waiting never moves manual time, so a deadline alone never ends a wait.
    int PollTimeout(std::optional<std::uint64_t> deadline) const override;

    void Advance(std::uint64_t milliseconds) { now += milliseconds; }
    // Moves the clock forward to time (never back).
    void AdvanceTo(std::uint64_t time);
    // Sets the local date and time shown from now on; the tick count is untouched.
    void SetLocalTime(int year, int month, int day, int hour, int minute, int second);

  private:
    std::uint64_t now = 0;
    // The local time at tick 0, as seconds of a proleptic Gregorian day count.
    std::int64_t localSecondsAtZero = 0;
};

}  // namespace win::clock
