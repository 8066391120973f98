/*
 * Ends a child process in two steps, a request and then a kill once the grace time is over, and
 * reaps it after either.
 */
#include "child_end.h"

#include <signal.h>
#include <sys/wait.h>

#include <thread>

namespace quorvel::testing {

namespace {

// Whether the process ended (and was reaped) within `limit`.
bool EndedWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        // A negative result means there is no such child left to wait for, so it counts as ended.
        if (done == pid || done < 0) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

void EndChild(pid_t pid, std::chrono::milliseconds grace) {
    // To kill, 0 and negative numbers mean whole groups of processes, so they stop here.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    if (!EndedWithin(pid, grace)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

}  // namespace quorvel::testing
