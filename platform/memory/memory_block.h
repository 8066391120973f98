// One block of local or global memory: its bytes, whether it may move, and its lock count.
#pragma once

#include <cstddef>
#include <memory>

namespace win::memory {

class MemoryBlock {
  public:
    // A block of bytes, or null when its storage cannot be had.
    static std::unique_ptr<MemoryBlock> Create(std::size_t bytes, bool movable, bool zeroFill);

    std::size_t Size() const { return size; }
    bool IsMovable() const { return movable; }
    void MakeMovable() { movable = true; }
    unsigned LockCount() const { return locks; }

    // The bytes' address; counts a lock on a movable block.
    std::byte* Lock();
    // Takes one lock away; false when there was none.
    bool Unlock();

    // Resizes in place when the storage has room, else moves to new storage when moving is
    // allowed: always for an unlocked movable block, otherwise only when mayMove is given. False,
    // with the block unchanged, when neither is possible or the storage cannot be had.
    bool Resize(std::size_t bytes, bool mayMove, bool zeroFill);

  private:
    static constexpr unsigned kMaxLocks = 255;

    MemoryBlock(std::unique_ptr<std::byte[]> bytes, std::size_t room, bool isMovable);

    std::unique_ptr<std::byte[]> storage;
    std::size_t capacity;
    std::size_t size;
    bool movable;
    unsigned locks = 0;
};

}  // namespace win::memory
