/*
 * Holds a block's bytes together with the size in use and the capacity of its storage, where size
 * never exceeds capacity. Shrinking lowers only the size, so a later growth within the capacity
 * keeps the address. Lock hands out that address directly, which is why a locked movable block
 * does not move unless the caller of Resize allows it.
 */
#include "memory/memory_block.h"

#include <algorithm>
#include <cstring>

#include "memory/block_storage.h"

namespace win::memory {

std::unique_ptr<MemoryBlock> MemoryBlock::Create(std::size_t bytes, bool movable, bool zeroFill) {
    auto storage = AllocateStorage(bytes, zeroFill);
    if (storage == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<MemoryBlock>(new MemoryBlock(std::move(storage), bytes, movable));
}

MemoryBlock::MemoryBlock(std::unique_ptr<std::byte[]> bytes, std::size_t room, bool isMovable)
    : storage(std::move(bytes)), capacity(room), size(room), movable(isMovable) {}

std::byte* MemoryBlock::Lock() {
    // The count stops at 255 and further locks go uncounted: after 300 calls, 255 Unlocks bring it
    // to 0.
    if (movable && locks < kMaxLocks) {
        ++locks;
    }
    return storage.get();
}

bool MemoryBlock::Unlock() {
    if (!movable || locks == 0) {
        return false;
    }
    --locks;
    return true;
}

bool MemoryBlock::Resize(std::size_t bytes, bool mayMove, bool zeroFill) {
    if (bytes <= capacity) {
        // Bytes past the size may still hold old content. A block shrunk from 100 to 40 and grown
        // to 80 gets bytes 40 to 79 cleared here.
        if (zeroFill && bytes > size) {
            std::memset(storage.get() + size, 0, bytes - size);
        }
        size = bytes;
        return true;
    }
    if (!mayMove && !(movable && locks == 0)) {
        return false;
    }
    auto moved = AllocateStorage(bytes, zeroFill);
    if (moved == nullptr) {
        return false;
    }
    // The old storage is given up only once the new one exists, so a failed allocation leaves the
    // block intact. Bytes beyond the old size were already cleared by AllocateStorage if zeroFill
    // asked for it.
    std::memcpy(moved.get(), storage.get(), size);
    storage = std::move(moved);
    capacity = bytes;
    size = bytes;
    return true;
}

}  // namespace win::memory
