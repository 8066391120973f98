// A hook the queue runs whenever it has nothing to hand out and would sleep. The in-process test
// harness drives a program through it, even from inside a modal loop that never returns to the
// test. The hook returns true when it changed something (posted, injected input, moved the manual
// clock), so the queue looks again and calls it again when still idle; false lets the queue sleep.
#pragma once

#include <functional>

namespace win::core {

using IdleHook = std::function<bool()>;

// Replaces the hook; an empty one removes it.
void SetIdleHook(IdleHook hook);
// The hook in place now (empty: none), for one that runs it on its own turn and puts it back.
IdleHook CurrentIdleHook();
// Runs the hook unless there is none or it is already running; returns its answer.
bool RunIdleHook();

}  // namespace win::core
