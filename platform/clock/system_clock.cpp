/*
 * Reads the monotonic clock in whole milliseconds and the real-time clock as local calendar
 * fields, and turns a deadline on the monotonic scale into a timeout for poll().
 */
#include "clock/system_clock.h"

#include <time.h>

#include <limits>

namespace win::clock {

std::uint64_t SystemClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec / 1000000);
}

LocalDateTime SystemClock::LocalNow() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0, so a tm_year of 125 with a tm_mon of 0 gives
    // January 2025.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1,
                         local.tm_mday,        local.tm_wday,
                         local.tm_hour,        local.tm_min,
                         local.tm_sec,         static_cast<int>(now.tv_nsec / 1000000)};
}

int SystemClock::PollTimeout(std::optional<std::uint64_t> deadline) const {
    if (!deadline) {
        return -1;
    }
    const std::uint64_t now = Now();
    // A deadline already reached gives 0, and returning here keeps the unsigned subtraction below
    // from wrapping.
    if (*deadline <= now) {
        return 0;
    }
    const std::uint64_t wait = *deadline - now;
    // A deadline weeks away is waited for in steps: poll() takes an int.
    return wait > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(wait);
}

}  // namespace win::clock
