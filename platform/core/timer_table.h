// Timers. A timer does not queue messages: a due timer is turned into WM_TIMER when a message is
// looked for and nothing else waits, so at most one WM_TIMER per timer is ever pending, and a
// timer that falls behind fires once, not in a burst.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win/user.h"

namespace win::core {

class TimerTable {
  public:
    // Starts or restarts the timer of a window that exists (SetTimer looks), or of none; returns
    // its id, chosen here for a null window.
    UINT_PTR Set(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure);
    bool Kill(HWND window, UINT_PTR id);
    void KillAllOf(HWND window);

    // Fills message with the WM_TIMER of the due timer with the earliest deadline among those the
    // filter takes (a window's own timers, or every timer for a null filter). When remove is set
    // the timer is re-armed one period after its deadline (or after now, when it is a period late).
    bool TakeDue(HWND filter, bool remove, MSG& message);
    // The earliest deadline among the timers the filter takes.
    std::optional<std::uint64_t> NextDeadline(HWND filter) const;
    // Whether procedure is the live timer procedure of the window's timer id; only then may a
    // WM_TIMER's lParam be called.
    bool IsProcedureOf(HWND window, UINT_PTR id, TIMERPROC procedure) const;
    std::size_t Count() const { return timers.size(); }

  private:
    struct Timer {
        HWND window;
        UINT_PTR id;
        UINT period;
        TIMERPROC procedure;
        std::uint64_t deadline;
    };

    static bool Takes(HWND filter, const Timer& timer) {
        return filter == nullptr || timer.window == filter;
    }
    std::vector<Timer>::iterator FindTimer(HWND window, UINT_PTR id);
    UINT_PTR UnusedThreadTimerId() const;

    std::vector<Timer> timers;
};

TimerTable& Timers();

}  // namespace win::core
