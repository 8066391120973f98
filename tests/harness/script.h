// A script for a program whose own loop never comes back to the test (a modal dialog run from a
// constructor): the platform's idle hook runs it one step at a time whenever the queue is idle.
// Waiting steps let manual time pass, timer deadline by timer deadline, so the program's timers
// fire as they would.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "clock/manual_clock.h"
#include "core/idle_hook.h"

namespace harness {

class Script {
  public:
    explicit Script(win::clock::ManualClock& manualClock) : clock(manualClock) {}
    ~Script();

    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs action once.
    Script& Then(std::function<void()> action);
    // Waits until condition holds; fails the script after limitMs of manual time.
    Script& WaitUntil(std::function<bool()> condition, std::uint64_t limitMs,
                      std::string what = "condition");
    // Lets spanMs of manual time pass.
    Script& Wait(std::uint64_t spanMs);

    // Makes the script the queue's idle hook. A display's own hook (the X11 display presents
    // what was painted in it) is given as first: it runs before each step, and is the queue's
    // hook again when the script ends.
    void Start(win::core::IdleHook first = {});
    bool Finished() const { return steps.empty(); }
    // What the script waited for in vain; empty while it has not failed. A failed script posts
    // WM_QUIT so that the program's loops unwind.
    const std::string& Failure() const { return failure; }

  private:
    struct Step {
        std::function<bool()> done;  // true when the step is over
        std::uint64_t limitMs;
        std::string what;
        std::uint64_t started;
        bool begun;
    };

    bool RunOnce();
    // Moves manual time to the next timer deadline, but not past end; false when time is up.
    bool LetTimePass(std::uint64_t end);

    win::clock::ManualClock& clock;
    win::core::IdleHook before;
    std::deque<Step> steps;
    std::string failure;
};

}  // namespace harness
