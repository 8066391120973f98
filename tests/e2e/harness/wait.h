// Waiting for a condition another process brings about, for at most a bounded time.
#pragma once

#include <chrono>
#include <functional>

namespace e2e {

using Milliseconds = std::chrono::milliseconds;

// Generous: the sanitizer build on a loaded machine is many times slower than a plain run.
inline constexpr Milliseconds kPatience{15000};

// Checks condition every few milliseconds until it holds (true) or timeout passes (false).
bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout = kPatience);

}  // namespace e2e
