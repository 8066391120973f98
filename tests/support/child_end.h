// Ending a helper process that a test started: a server of the test's own, say.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace quorvel::testing {

// Asks the process to end (SIGTERM) and reaps it. A server that misses the request (Xvfb can,
// when the signal comes just before it goes back to waiting for clients) would hold the test for
// minutes, so after `grace` it is killed instead.
void EndChild(pid_t pid, std::chrono::milliseconds grace = std::chrono::milliseconds(10000));

}  // namespace quorvel::testing
