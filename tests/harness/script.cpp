/*
 * Keeps a queue of steps and works on the front one each time the idle hook calls in. Then,
 * WaitUntil and Wait append steps, Start installs the hook, and RunOnce finishes a step, lets time
 * pass or fails the script. The hook holds a pointer to the script, so the object must outlive its
 * use as the hook; the destructor replaces it.
 */
#include "harness/script.h"

#include <algorithm>
#include <utility>

#include "core/idle_hook.h"
#include "core/timer_table.h"
#include "win/user.h"

namespace harness {

Script::~Script() {
    win::core::SetIdleHook(before);
}

Script& Script::Then(std::function<void()> action) {
    // An action is stored as a condition that is true at once, so its limit of 0 is never reached.
    steps.push_back(Step{[action = std::move(action)] {
                             action();
                             return true;
                         },
                         0, "action", 0, false});
    return *this;
}

Script& Script::WaitUntil(std::function<bool()> condition, std::uint64_t limitMs,
                          std::string what) {
    steps.push_back(Step{std::move(condition), limitMs, std::move(what), 0, false});
    return *this;
}

Script& Script::Wait(std::uint64_t spanMs) {
    steps.push_back(Step{nullptr, spanMs, "wait", 0, false});
    return *this;
}

void Script::Start(win::core::IdleHook first) {
    before = std::move(first);
    // When the first hook returns true, the script's step waits for a later call.
    win::core::SetIdleHook([this] { return (before && before()) || RunOnce(); });
}

bool Script::RunOnce() {
    if (steps.empty()) {
        return false;
    }
    Step& step = steps.front();
    if (!step.begun) {
        // The limit counts from when the step is first reached, not from when it was queued.
        step.begun = true;
        step.started = clock.Now();
    }
    const std::uint64_t end = step.started + step.limitMs;
    if (!step.done) {
        if (clock.Now() >= end) {
            steps.pop_front();
        } else {
            LetTimePass(end);
        }
        return true;
    }
    // The condition is tested before the time, so one that becomes true exactly at the limit still
    // succeeds.
    if (step.done()) {
        steps.pop_front();
        return true;
    }
    if (!LetTimePass(end)) {
        // The message is built before the queue is cleared, because step refers to an element of
        // it.
        failure = "timed out waiting for " + step.what;
        steps.clear();
        win::PostQuitMessage(1);
    }
    return true;
}

bool Script::LetTimePass(std::uint64_t end) {
    if (clock.Now() >= end) {
        return false;
    }
    const auto deadline = win::core::Timers().NextDeadline(nullptr);
    // With end at 500, a deadline at 200 moves the clock to 200; a deadline at 700, or none, moves
    // it to 500.
    clock.AdvanceTo(deadline ? std::min(*deadline, end) : end);
    return true;
}

}  // namespace harness
