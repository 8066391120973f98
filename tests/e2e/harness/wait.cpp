/*
 * Polls a condition with short sleeps between checks, testing it before the clock so that even a
 * zero timeout checks it once.
 */
#include "harness/wait.h"

#include <thread>

namespace e2e {

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(Milliseconds(5));
    }
}

}  // namespace e2e
