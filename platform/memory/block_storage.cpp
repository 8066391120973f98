/*
 * Hands out the bytes behind memory blocks, reporting every refusal as null, and keeps one count
 * of failures still to be simulated.
 */
#include "memory/block_storage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace win::memory {

namespace {

unsigned failuresAsked = 0;

}  // namespace

std::unique_ptr<std::byte[]> AllocateStorage(std::size_t bytes, bool zeroFill) {
    if (failuresAsked > 0) {
        // Counted before the size is checked, so an oversized request uses up a requested failure
        // too.
        --failuresAsked;
        return nullptr;
    }
    if (bytes > kMaxBlockBytes) {
        return nullptr;
    }
    const std::size_t stored = std::max<std::size_t>(bytes, 1);
    std::unique_ptr<std::byte[]> storage(new (std::nothrow) std::byte[stored]);
    if (storage != nullptr && zeroFill) {
        std::memset(storage.get(), 0, stored);
    }
    return storage;
}

void FailNextAllocations(unsigned count) {
    // Replaces failures still pending rather than adding to them; 0 cancels them.
    failuresAsked = count;
}

}  // namespace win::memory
