/*
 * Exercises the Local and Global memory calls, which work on the same blocks: sizes and limits,
 * lock counts, resizing with and without leave to move, and calls on dead handles. Tests fill a
 * block with a counting pattern, resize it, then check how much of the pattern survived. Blocks
 * handed to the fixture are freed when the test ends, and simulated allocation failures are
 * switched off there too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "memory/block_storage.h"
#include "win/kernel.h"

namespace {

using namespace win;

struct AllocCase {
    const char* label;
    UINT flags;
    SIZE_T bytes;
    // When false, the call must return null and set ERROR_NOT_ENOUGH_MEMORY.
    bool succeeds;
    bool zeroed;
};

class MemoryCalls : public ::testing::Test {
  protected:
    // Runs even when an assertion ended the test early. The simulated failures are cleared first,
    // so none left unused reaches the next test.
    ~MemoryCalls() override {
        memory::FailNextAllocations(0);
        for (HANDLE block : made) {
            LocalFree(block);
        }
    }

    // Takes null results as well, since freeing null does nothing. A block kept here should not
    // also be freed by the test.
    HLOCAL Keep(HLOCAL block) {
        made.push_back(block);
        return block;
    }

    // A movable block of bytes 0, 1, 2, ... up to size.
    HLOCAL Counting(SIZE_T size, UINT flags = LMEM_MOVEABLE) {
        HLOCAL block = Keep(LocalAlloc(flags, size));
        auto* bytes = static_cast<unsigned char*>(LocalLock(block));
        for (SIZE_T i = 0; i < size; ++i) {
            // Values wrap after 255, so byte 256 is 0 again. Counts applies the same cast and
            // therefore matches blocks of any size.
            bytes[i] = static_cast<unsigned char>(i);
        }
        // Balances the lock above, so the block is handed out with a lock count of zero.
        LocalUnlock(block);
        return block;
    }

    static bool Counts(HLOCAL block, SIZE_T size) {
        const auto* bytes = static_cast<const unsigned char*>(LocalLock(block));
        // A block that can't be locked counts as a mismatch instead of being read through a null
        // pointer.
        bool counting = bytes != nullptr;
        for (SIZE_T i = 0; counting && i < size; ++i) {
            counting = bytes[i] == static_cast<unsigned char>(i);
        }
        LocalUnlock(block);
        return counting;
    }

    // Checks from up to but not including to. The block has to be valid, as the locked address is
    // used without a check.
    static bool AllZero(HLOCAL block, SIZE_T from, SIZE_T to) {
        const auto* bytes = static_cast<const unsigned char*>(LocalLock(block));
        const bool zero =
            std::all_of(bytes + from, bytes + to, [](unsigned char b) { return b == 0; });
        LocalUnlock(block);
        return zero;
    }

    std::vector<HANDLE> made;
};

TEST_F(MemoryCalls, AllocatesBlocksOfTheFlagsAndSizeAsked) {
    // An empty block still has a handle and a lockable address. The limit itself is allowed and
    // one byte more is not. The huge size is the largest value SIZE_T holds, so adding anything to
    // it before the limit check would wrap round to a small number.
    const AllocCase cases[] = {
        {"fixed", LMEM_FIXED, 16, true, false},
        {"movable", LMEM_MOVEABLE, 100, true, false},
        {"fixed, zeroed", LPTR, 64, true, true},
        {"movable, zeroed", LHND, 4096, true, true},
        {"global movable, zeroed", GMEM_MOVEABLE | GMEM_ZEROINIT, 16, true, true},
        {"empty", LMEM_MOVEABLE, 0, true, false},
        {"at the limit", LMEM_MOVEABLE, memory::kMaxBlockBytes, true, false},
        {"over the limit", LMEM_MOVEABLE, memory::kMaxBlockBytes + 1, false, false},
        {"huge", LMEM_FIXED, ~SIZE_T{0}, false, false},
    };
    for (const AllocCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what an earlier case left, so the error checked below comes from this call.
        SetLastError(0);
        HLOCAL block = Keep(LocalAlloc(c.flags, c.bytes));
        if (!c.succeeds) {
            EXPECT_EQ(block, nullptr);
            EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
            continue;
        }
        ASSERT_NE(block, nullptr);
        // The size reported is the one asked for, with no rounding up.
        EXPECT_EQ(LocalSize(block), c.bytes);
        EXPECT_EQ(GlobalSize(block), c.bytes);
        EXPECT_NE(LocalLock(block), nullptr);
        if (c.zeroed) {
            EXPECT_TRUE(AllZero(block, 0, c.bytes));
        }
        LocalUnlock(block);
    }
}

TEST_F(MemoryCalls, MovableBlocksCountTheirLocksAndFixedOnesDoNot) {
    HLOCAL movable = Keep(LocalAlloc(LMEM_MOVEABLE, 8));
    void* first = LocalLock(movable);
    EXPECT_EQ(LocalLock(movable), first);
    // TRUE means that locks remain: two were taken, so one is left.
    EXPECT_TRUE(LocalUnlock(movable));
    // A leftover error is planted so that NO_ERROR below has to be set by the unlock itself. FALSE
    // alone is ambiguous: with NO_ERROR the last lock was released, with ERROR_NOT_LOCKED there
    // was none to release.
    SetLastError(ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(LocalUnlock(movable));
    EXPECT_EQ(GetLastError(), NO_ERROR);
    EXPECT_FALSE(LocalUnlock(movable));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);

    HLOCAL fixed = Keep(LocalAlloc(LMEM_FIXED, 8));
    EXPECT_NE(LocalLock(fixed), nullptr);
    EXPECT_FALSE(LocalUnlock(fixed));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
}

TEST_F(MemoryCalls, AMovableBlockKeepsItsHandleAndTextWhenItGrowsAndShrinks) {
    HLOCAL block = Counting(100);
    EXPECT_EQ(LocalReAlloc(block, 200, LMEM_MOVEABLE), block);
    EXPECT_EQ(LocalSize(block), 200u);
    EXPECT_TRUE(Counts(block, 100));
    // An unlocked movable block may move even without LMEM_MOVEABLE, since nobody holds its
    // address.
    EXPECT_EQ(LocalReAlloc(block, 1001, 0), block);
    EXPECT_EQ(LocalReAlloc(block, 51, 0), block);
    EXPECT_EQ(LocalSize(block), 51u);
    EXPECT_TRUE(Counts(block, 51));
}

TEST_F(MemoryCalls, ALockedBlockMovesOnlyWhenAllowed) {
    HLOCAL block = Counting(100);
    void* address = LocalLock(block);

    // The locked address is in use and there is no room to grow in place, so the call fails and
    // leaves the size at 100.
    EXPECT_EQ(LocalReAlloc(block, 200, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(LocalSize(block), 100u);
    EXPECT_EQ(LocalReAlloc(block, 40, 0), block);  // shrinking stays in place
    // Each check of the address takes another lock, which makes three by the end of this part.
    EXPECT_EQ(LocalLock(block), address);
    EXPECT_EQ(LocalReAlloc(block, 90, 0), block);  // and so does growing into the room left
    EXPECT_EQ(LocalLock(block), address);

    EXPECT_EQ(LocalReAlloc(block, 300, LMEM_MOVEABLE), block);
    EXPECT_EQ(LocalSize(block), 300u);
    // Shrinking to 40 gave up the bytes beyond, so just the first 40 are sure to hold the pattern.
    EXPECT_TRUE(Counts(block, 40));
    EXPECT_TRUE(LocalUnlock(block));  // the three locks survive the move
    EXPECT_TRUE(LocalUnlock(block));
    EXPECT_FALSE(LocalUnlock(block));
    EXPECT_EQ(GetLastError(), NO_ERROR);
}

TEST_F(MemoryCalls, AFixedBlockGrowsOnlyWhenAllowedToMove) {
    HLOCAL block = Counting(32, LMEM_FIXED);
    EXPECT_EQ(LocalReAlloc(block, 64, 0), nullptr);
    // The handle stays the same even for a fixed block that is allowed to move.
    EXPECT_EQ(LocalReAlloc(block, 64, LMEM_MOVEABLE), block);
    EXPECT_TRUE(Counts(block, 32));
    // With LMEM_MODIFY the call changes the block's flags and ignores the size, so 0 does not
    // empty it and it stays at 64 bytes.
    EXPECT_EQ(LocalReAlloc(block, 0, LMEM_MODIFY | LMEM_MOVEABLE), block);
    EXPECT_EQ(LocalSize(block), 64u);
    LocalLock(block);
    EXPECT_FALSE(LocalUnlock(block));
    EXPECT_EQ(GetLastError(), NO_ERROR);  // movable now: the lock was counted
}

TEST_F(MemoryCalls, GrowingWithZeroInitClearsTheNewBytesEvenWhereOldOnesWere) {
    HLOCAL block = Counting(100);
    // Bytes 10 to 99 keep their old values in the spare room. Growing again has to clear them from
    // the current size of 10, not from the 100 once allocated.
    ASSERT_EQ(LocalReAlloc(block, 10, 0), block);
    ASSERT_EQ(LocalReAlloc(block, 100, LMEM_ZEROINIT), block);
    EXPECT_TRUE(Counts(block, 10));
    EXPECT_TRUE(AllZero(block, 10, 100));
    ASSERT_EQ(LocalReAlloc(block, 5000, LMEM_MOVEABLE | LMEM_ZEROINIT), block);
    EXPECT_TRUE(AllZero(block, 10, 5000));
}

TEST_F(MemoryCalls, FailedAllocationsLeaveTheBlockAsItWas) {
    memory::FailNextAllocations(1);
    EXPECT_EQ(LocalAlloc(LMEM_MOVEABLE, 10), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    // The single simulated failure was used up by the call above, so this allocation succeeds.
    HLOCAL block = Counting(100);
    ASSERT_NE(block, nullptr);

    // A text buffer that cannot grow by its full step takes half of it.
    memory::FailNextAllocations(1);
    EXPECT_EQ(LocalReAlloc(block, 200, LMEM_MOVEABLE), nullptr);
    EXPECT_EQ(LocalSize(block), 100u);
    EXPECT_TRUE(Counts(block, 100));
    // The full step was 100 bytes, so half of it asks for 100 + 50 = 150.
    EXPECT_EQ(LocalReAlloc(block, 150, LMEM_MOVEABLE), block);
    EXPECT_EQ(LocalSize(block), 150u);
    EXPECT_TRUE(Counts(block, 100));

    // The shrink below allocates nothing, so this failure stays pending until the destructor
    // clears it.
    memory::FailNextAllocations(1);
    EXPECT_EQ(LocalReAlloc(block, 120, 0), block);  // shrinking needs no memory
}

TEST_F(MemoryCalls, FreedAndMadeUpHandlesFailEveryCall) {
    HLOCAL freed = LocalAlloc(LMEM_MOVEABLE, 8);
    LocalLock(freed);
    EXPECT_EQ(LocalFree(freed), nullptr);  // locked blocks are freed too
    HGLOBAL freedGlobal = GlobalAlloc(GHND, 8);
    EXPECT_EQ(GlobalFree(freedGlobal), nullptr);
    HLOCAL reused = Keep(LocalAlloc(LMEM_MOVEABLE, 8));  // takes the freed slot
    ASSERT_NE(reused, freed);

    // Two handles that were once valid and two that never were, the last with every bit set.
    const HANDLE bad[] = {freed, freedGlobal, reinterpret_cast<HANDLE>(0x1234),
                          reinterpret_cast<HANDLE>(~UINT_PTR{0})};
    for (HANDLE handle : bad) {
        SCOPED_TRACE(reinterpret_cast<UINT_PTR>(handle));
        SetLastError(0);
        EXPECT_EQ(LocalLock(handle), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_FALSE(LocalUnlock(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(LocalSize(handle), 0u);
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(LocalReAlloc(handle, 16, LMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalReAlloc(handle, 16, GMEM_MOVEABLE), nullptr);
        // The free calls return null on success and the handle itself on failure.
        EXPECT_EQ(LocalFree(handle), handle);
        EXPECT_EQ(GlobalFree(handle), handle);
    }
    EXPECT_EQ(LocalFree(nullptr), nullptr);
    // The new block is untouched, though a stale handle to its slot went through every call above.
    EXPECT_EQ(LocalSize(reused), 8u);
}

TEST_F(MemoryCalls, GlobalBlocksCarryAClipboardPicture) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    auto* picture = static_cast<std::int32_t*>(GlobalLock(block));
    ASSERT_NE(picture, nullptr);
    // The 16 bytes are four 32-bit numbers, and their combined bits are 0 only if each of them is.
    EXPECT_EQ(picture[0] | picture[1] | picture[2] | picture[3], 0);
    picture[0] = 8;
    // FALSE here means that the last lock was released, not that the call failed.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(static_cast<std::int32_t*>(GlobalLock(block))[0], 8);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace
