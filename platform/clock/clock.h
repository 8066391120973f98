// The platform clock: monotonic milliseconds for timers and the queue's sleep, and the computer's
// local date and time. One clock serves the whole platform; a test swaps in a manual one, and then
// no part of the platform waits for real time to pass.
#pragma once

#include <cstdint>
#include <optional>

namespace win::clock {

// A local date and time, as the calendar shows it.
struct LocalDateTime {
    int year;
    int month;  // 1 = January
    int day;
    int weekday;  // 0 = Sunday
    int hour;
    int minute;
    int second;
    int millisecond;
};

class Clock {
  public:
    virtual ~Clock() = default;

    // Milliseconds from an arbitrary start; never goes back.
    virtual std::uint64_t Now() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
    // How long poll() may block, in milliseconds (-1 for no limit), when the earliest deadline
    // the caller waits for is deadline (none: no deadline).
    virtual int PollTimeout(std::optional<std::uint64_t> deadline) const = 0;
};

// The clock in use: the system clock until a test selects another.
Clock& CurrentClock();
// Makes clock the one in use; null returns to the system clock. The caller keeps ownership.
void SelectClock(Clock* clock);

}  // namespace win::clock
