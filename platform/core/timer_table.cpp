/*
 * Keeps timers in one vector, in no deadline order, and answers each question with a linear scan.
 * A timer is identified by its window and id together. Set stores an absolute deadline taken from
 * the clock; TakeDue compares it with the clock later, and NextDeadline hands it out without
 * reading the clock. Nothing fires by itself: a timer acts when a caller asks TakeDue.
 */
#include "core/timer_table.h"

#include <algorithm>

#include "clock/clock.h"

namespace win::core {

namespace {

std::uint64_t Now() {
    return clock::CurrentClock().Now();
}

}  // namespace

UINT_PTR TimerTable::Set(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure) {
    // A period of 0 is raised to the minimum, so re-arming moves the deadline forward.
    period = std::clamp(period, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    // Without a window, the caller's id counts only if it names a live windowless timer, which is
    // then restarted. With windowless timers 1 and 2, asking for 7 creates timer 3.
    if (window == nullptr && (id == 0 || FindTimer(nullptr, id) == timers.end())) {
        id = UnusedThreadTimerId();
    }
    const std::uint64_t deadline = Now() + period;
    const auto existing = FindTimer(window, id);
    if (existing != timers.end()) {
        existing->period = period;
        existing->procedure = procedure;
        existing->deadline = deadline;
    } else {
        timers.push_back(Timer{window, id, period, procedure, deadline});
    }
    // A window's timer with id 0 is a real timer, but 0 would read as failure.
    return id != 0 ? id : 1;
}

bool TimerTable::Kill(HWND window, UINT_PTR id) {
    const auto found = FindTimer(window, id);
    if (found == timers.end()) {
        return false;
    }
    timers.erase(found);
    return true;
}

void TimerTable::KillAllOf(HWND window) {
    std::erase_if(timers, [window](const Timer& timer) { return timer.window == window; });
}

bool TimerTable::TakeDue(HWND filter, bool remove, MSG& message) {
    const std::uint64_t now = Now();
    auto due = timers.end();
    for (auto timer = timers.begin(); timer != timers.end(); ++timer) {
        // The strict comparison lets the earlier entry in the vector win when deadlines are equal.
        if (Takes(filter, *timer) && timer->deadline <= now &&
            (due == timers.end() || timer->deadline < due->deadline)) {
            due = timer;
        }
    }
    if (due == timers.end()) {
        return false;
    }
    message.hwnd = due->window;
    message.message = WM_TIMER;
    message.wParam = due->id;
    message.lParam = reinterpret_cast<LPARAM>(due->procedure);
    if (remove) {
        // Counting from the old deadline avoids drift. With deadline 100 and period 50, a take at
        // 130 gives 150; a take at 170 finds 150 already past and gives 220.
        due->deadline += due->period;
        if (due->deadline <= now) {
            due->deadline = now + due->period;
        }
    }
    return true;
}

std::optional<std::uint64_t> TimerTable::NextDeadline(HWND filter) const {
    std::optional<std::uint64_t> next;
    for (const Timer& timer : timers) {
        if (Takes(filter, timer) && (!next || timer.deadline < *next)) {
            next = timer.deadline;
        }
    }
    return next;
}

bool TimerTable::IsProcedureOf(HWND window, UINT_PTR id, TIMERPROC procedure) const {
    return procedure != nullptr &&
           std::any_of(timers.begin(), timers.end(), [&](const Timer& timer) {
               return timer.window == window && timer.id == id && timer.procedure == procedure;
           });
}

std::vector<TimerTable::Timer>::iterator TimerTable::FindTimer(HWND window, UINT_PTR id) {
    return std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == id;
    });
}

UINT_PTR TimerTable::UnusedThreadTimerId() const {
    // The search restarts at 1, so the id of a killed timer is handed out again.
    UINT_PTR id = 1;
    while (std::any_of(timers.begin(), timers.end(), [id](const Timer& timer) {
        return timer.window == nullptr && timer.id == id;
    })) {
        ++id;
    }
    return id;
}

TimerTable& Timers() {
    static TimerTable table;
    return table;
}

}  // namespace win::core
