#include "core/idle_hook.h"

#include <utility>

namespace win::core {

namespace {

IdleHook& Hook() {
    static IdleHook hook;
    return hook;
}

bool running = false;

}  // namespace

void SetIdleHook(IdleHook hook) {
    Hook() = std::move(hook);
}

IdleHook CurrentIdleHook() {
    return Hook();
}

bool RunIdleHook() {
    if (running || !Hook()) {
        return false;
    }
    running = true;
    // A copy, so that the hook may replace or remove itself while it runs.
    const IdleHook hook = Hook();
    const bool changed = hook();
    running = false;
    return changed;
}

}  // namespace win::core
