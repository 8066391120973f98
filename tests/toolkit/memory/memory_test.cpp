// The growing text buffer: lines with CR LF in one movable block, growth by the full step once
// the fill passes about 95 percent, by half a step when the full one cannot be had, and lines
// dropped with the text intact when neither can. Failing allocations are real ones.
#include <gtest/gtest.h>

#include <string>

#include "memory/block_storage.h"
#include "toolkit/memory/memory.h"

namespace {

using toolkit::Memory;

// The text in the block, up to its terminator.
std::string TextOf(const Memory& memory) {
    const auto* bytes = static_cast<const char*>(win::LocalLock(memory.GetHandle()));
    if (bytes == nullptr) {
        return "(no block)";
    }
    std::string text(bytes, strnlen(bytes, win::LocalSize(memory.GetHandle())));
    win::LocalUnlock(memory.GetHandle());
    return text;
}

// A line that takes bytes of the block with its CR LF.
std::string LineOf(std::size_t bytes) {
    return std::string(bytes - 2, 'x');
}

class MemoryTest : public testing::Test {
  protected:
    ~MemoryTest() override { win::memory::FailNextAllocations(0); }
};

TEST_F(MemoryTest, ABlockGrowsByItsStepOnceTheFillPassesNinetyFivePercent) {
    Memory memory(100);
    EXPECT_EQ(memory.Kind(), toolkit::KindMemory);
    EXPECT_EQ(TextOf(memory), "");
    memory.AppendLine(LineOf(50).c_str());
    memory.AppendLine(LineOf(45).c_str());
    EXPECT_EQ(memory.GetUsed(), 95u);
    memory.AppendLine("ab");  // 95 is not past the threshold yet
    EXPECT_EQ(memory.GetCapacity(), 100u);
    EXPECT_EQ(win::LocalSize(memory.GetHandle()), 100u);
    EXPECT_EQ(memory.GetUsed(), 99u);
    memory.AppendLine("next");
    EXPECT_EQ(memory.GetCapacity(), 200u);
    EXPECT_EQ(win::LocalSize(memory.GetHandle()), 200u);
    EXPECT_EQ(TextOf(memory), LineOf(50) + "\r\n" + LineOf(45) + "\r\nab\r\nnext\r\n");
    // The new threshold is 190: lines up to there go in without growth.
    memory.AppendLine(LineOf(83).c_str());
    memory.AppendLine("c");
    EXPECT_EQ(memory.GetUsed(), 191u);
    EXPECT_EQ(memory.GetCapacity(), 200u);
    memory.AppendLine("d");
    EXPECT_EQ(memory.GetCapacity(), 300u);
    memory.Free();
}

TEST_F(MemoryTest, ANineteenByteBlockGrowsOnItsSecondLine) {
    Memory memory(19);
    memory.AppendLine("first");
    EXPECT_EQ(memory.GetCapacity(), 19u);
    memory.AppendLine("second");
    EXPECT_EQ(memory.GetCapacity(), 38u);
    EXPECT_EQ(TextOf(memory), "first\r\nsecond\r\n");
    memory.Free();
}

TEST_F(MemoryTest, HalfAStepWhenTheFullOneFailsAndTheLineDroppedWhenBothDo) {
    Memory memory(100);
    memory.AppendLine(LineOf(96).c_str());
    win::memory::FailNextAllocations(1);
    memory.AppendLine("half");
    EXPECT_EQ(memory.GetCapacity(), 150u);
    EXPECT_EQ(memory.GetUsed(), 102u);
    // The threshold is now 133: at 132 no growth, past it the full step again.
    memory.AppendLine(LineOf(30).c_str());
    EXPECT_EQ(memory.GetUsed(), 132u);
    memory.AppendLine("e");
    EXPECT_EQ(memory.GetCapacity(), 150u);
    const std::string before = TextOf(memory);
    win::memory::FailNextAllocations(2);
    memory.AppendLine("dropped");
    EXPECT_EQ(memory.GetCapacity(), 150u);
    EXPECT_EQ(memory.GetUsed(), 135u);
    EXPECT_EQ(TextOf(memory), before);
    memory.AppendLine("kept");
    EXPECT_EQ(memory.GetCapacity(), 250u);
    EXPECT_EQ(TextOf(memory), before + "kept\r\n");
    memory.Free();
}

TEST_F(MemoryTest, TheEmptyTextAddsItsLineEndAndClearStartsOver) {
    Memory memory(64);
    memory.AppendLine("");
    EXPECT_EQ(memory.GetUsed(), 2u);
    EXPECT_EQ(TextOf(memory), "\r\n");
    memory.AppendLine("old text");
    memory.Clear();
    EXPECT_EQ(memory.GetUsed(), 0u);
    EXPECT_EQ(TextOf(memory), "");
    memory.AppendLine("new");
    EXPECT_EQ(TextOf(memory), "new\r\n");
    EXPECT_EQ(memory.GetUsed(), 5u);
    memory.Free();
}

TEST_F(MemoryTest, ALineLongerThanTheRoomLeftGrowsTheBlockByWholeStepsOrIsRefused) {
    Memory memory(20);
    memory.AppendLine("a");
    memory.AppendLine(LineOf(50).c_str());  // 3 + 50 and the terminator: two more steps
    EXPECT_EQ(memory.GetCapacity(), 60u);
    EXPECT_EQ(TextOf(memory), "a\r\n" + LineOf(50) + "\r\n");
    win::memory::FailNextAllocations(1);
    memory.AppendLine(LineOf(100).c_str());
    EXPECT_EQ(memory.GetCapacity(), 60u);
    EXPECT_EQ(TextOf(memory), "a\r\n" + LineOf(50) + "\r\n");
    memory.Free();
}

TEST_F(MemoryTest, WithoutABlockNothingIsAppendedAndNothingFails) {
    win::memory::FailNextAllocations(1);
    Memory memory(100);
    EXPECT_EQ(memory.GetHandle(), nullptr);
    memory.AppendLine("lost");
    memory.Clear();
    EXPECT_EQ(memory.GetUsed(), 0u);
    EXPECT_EQ(memory.Reallocate(), nullptr);
    memory.Free();
}

TEST_F(MemoryTest, ReallocateKeepsTheBlockAndFreeGivesItBack) {
    Memory memory(40);
    memory.AppendLine("text");
    const win::HLOCAL block = memory.GetHandle();
    EXPECT_EQ(memory.Reallocate(), block);
    EXPECT_EQ(TextOf(memory), "text\r\n");
    memory.Free();
    EXPECT_EQ(win::LocalSize(block), 0u) << "the block is gone";
}

}  // namespace
