// The storage of memory blocks, and the test hook that makes it run out: failure paths of the
// memory calls and of their callers are tested with real failing allocations.
#pragma once

#include <cstddef>
#include <memory>

namespace win::memory {

// Blocks are limited so that a size computed from outside data cannot take the process down.
constexpr std::size_t kMaxBlockBytes = std::size_t{256} << 20;

// At least one byte of storage for bytes, or null when the memory cannot be had, the size is over
// the limit or a failure was asked for. The content is zero when zeroFill is set.
std::unique_ptr<std::byte[]> AllocateStorage(std::size_t bytes, bool zeroFill);

// For tests: the next count storage allocations fail, then they succeed again.
void FailNextAllocations(unsigned count);

}  // namespace win::memory
