/*
 * Checks that a handle table hands out values that lead back to live objects alone: a value goes
 * stale on removal, stays stale after later additions, and means nothing to a table of another
 * kind.
 */
#include "handles/handle_table.h"

#include <gtest/gtest.h>

namespace {

using win::handles::HandleKind;
using win::handles::HandleTable;

TEST(HandleTable, StaleHandleFindsNothingEvenWhenItsSlotIsReused) {
    HandleTable<int> table(HandleKind::Window);
    const auto first = table.Add(std::make_unique<int>(1));
    ASSERT_NE(first, 0u);
    ASSERT_NE(table.Remove(first), nullptr);

    const auto second = table.Add(std::make_unique<int>(2));
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_EQ(table.Remove(first), nullptr);
    ASSERT_NE(table.Find(second), nullptr);
    EXPECT_EQ(*table.Find(second), 2);
    EXPECT_EQ(table.Count(), 1u);
}

TEST(HandleTable, RejectsHandlesOfAnotherKindAndMadeUpValues) {
    HandleTable<int> windows(HandleKind::Window);
    HandleTable<int> pens(HandleKind::GdiObject);
    const auto window = windows.Add(std::make_unique<int>(7));
    EXPECT_EQ(pens.Find(window), nullptr);
    // The last value differs from the live handle in bit 40 alone, so its low 32 bits still match
    // and the whole value has to be compared.
    for (const win::handles::HandleValue bogus : {0ul, 1ul, window + 1, window ^ (1ul << 40)}) {
        EXPECT_EQ(windows.Find(bogus), nullptr) << bogus;
    }
}

TEST(HandleTable, ForEachVisitsLiveObjectsAndAllowsRemovingTheVisitedOne) {
    HandleTable<int> table(HandleKind::Menu);
    const auto a = table.Add(std::make_unique<int>(1));
    const auto b = table.Add(std::make_unique<int>(2));
    table.Add(std::make_unique<int>(3));
    table.Remove(b);
    int sum = 0;
    table.ForEach([&](win::handles::HandleValue handle, int& value) {
        sum += value;
        if (handle == a) {
            table.Remove(handle);
        }
    });
    // The removed 2 is skipped, so 1 + 3 = 4, and taking out the first object during the visit
    // leaves one.
    EXPECT_EQ(sum, 4);
    EXPECT_EQ(table.Count(), 1u);
}

}  // namespace
