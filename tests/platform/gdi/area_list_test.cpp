// The few rectangles that stand for what was drawn, or what a display has still to show: every
// pixel added stays inside them, and they hold few pixels more than were added.
#include "gdi/area_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using win::RECT;
using win::gdi::AreaList;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The right and bottom edges lie outside a rectangle, as they do for RECT throughout.
bool Covered(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& rect : rects) {
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
            return true;
        }
    }
    return false;
}

// Pixels in an overlap count once for each rectangle that holds them. The cast comes before the
// product, so the area is computed in long long.
long long PixelsOf(const std::vector<RECT>& rects) {
    long long pixels = 0;
    for (const RECT& rect : rects) {
        pixels += static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
    }
    return pixels;
}

// The expected rectangles stand in the list's own order, because the test compares them index by
// index.
struct Case {
    const char* what;
    std::vector<RECT> added;
    std::vector<RECT> expected;
};

// GoogleTest finds this by its name and prints the case's description instead of its raw bytes.
void PrintTo(const Case& tested, std::ostream* out) {
    *out << tested.what;
}

class AreaListCases : public testing::TestWithParam<Case> {};

TEST_P(AreaListCases, KeepsTheExpectedRectangles) {
    AreaList list;
    for (const RECT& area : GetParam().added) {
        list.Add(area);
    }
    const std::vector<RECT>& rects = list.Rects();
    ASSERT_EQ(rects.size(), GetParam().expected.size()) << GetParam().what;
    for (std::size_t index = 0; index < rects.size(); ++index) {
        EXPECT_TRUE(SameRect(rects[index], GetParam().expected[index]))
            << GetParam().what << ": rectangle " << index << " is " << rects[index].left << ","
            << rects[index].top << "," << rects[index].right << "," << rects[index].bottom;
    }
}

// Rectangles join when little is wasted. Side by side, 50 and 30 columns of 14 rows make exactly
// 80 by 14. The two far labels hold 1400 pixels, but one box round them would hold 340 * 204 =
// 69360; the frame's edges touch, yet their box would take in the whole inside. In the last case
// the third rectangle fills the gap, and the join then reaches the second. Rectangles with no
// width or with reversed edges are ignored.
INSTANTIATE_TEST_SUITE_P(
    AreaList, AreaListCases,
    testing::Values(
        Case{"nothing", {}, {}},
        Case{"empty rectangles add nothing", {{5, 5, 5, 20}, {8, 9, 3, 2}}, {}},
        Case{"one stays as it is", {{10, 20, 30, 40}}, {{10, 20, 30, 40}}},
        Case{"one inside another adds nothing",
             {{0, 0, 100, 50}, {10, 10, 20, 20}},
             {{0, 0, 100, 50}}},
        Case{"one around another takes its place",
             {{10, 10, 20, 20}, {0, 0, 100, 50}},
             {{0, 0, 100, 50}}},
        Case{"two labels far apart stay apart",
             {{10, 10, 60, 24}, {300, 200, 350, 214}},
             {{10, 10, 60, 24}, {300, 200, 350, 214}}},
        Case{"side by side become one", {{10, 10, 60, 24}, {60, 10, 90, 24}}, {{10, 10, 90, 24}}},
        Case{"the edges of a frame stay apart",
             {{0, 0, 320, 4}, {0, 0, 4, 240}, {316, 0, 320, 240}, {0, 236, 320, 240}},
             {{0, 0, 320, 4}, {0, 0, 4, 240}, {316, 0, 320, 240}, {0, 236, 320, 240}}},
        Case{"a join that reaches a third takes it in",
             {{0, 0, 10, 10}, {20, 0, 30, 10}, {10, 0, 20, 10}},
             {{0, 0, 30, 10}}}));

TEST(AreaList, PastAHandfulANewRectangleJoinsTheOneItEnlargesLeast) {
    AreaList list;
    // Labels down a panel, each far from the others.
    for (int row = 0; row < 8; ++row) {
        list.Add(RECT{10, 40 * row, 50, 40 * row + 12});
    }
    ASSERT_EQ(list.Rects().size(), 8U);
    // Rows 294 to 305, just below the last label's 280 to 291. Joining that label gives 26 rows,
    // an increase of 14 * 40 = 560 pixels, while any other label would grow by far more.
    const RECT late{10, 40 * 7 + 14, 50, 40 * 7 + 26};
    list.Add(late);
    const std::vector<RECT>& rects = list.Rects();
    EXPECT_EQ(rects.size(), 8U);
    EXPECT_TRUE(Covered(rects, late.left, late.top));
    EXPECT_TRUE(Covered(rects, late.right - 1, late.bottom - 1));
    for (int row = 0; row < 8; ++row) {
        EXPECT_TRUE(Covered(rects, 10, 40 * row)) << "row " << row;
    }
    // It joined the last label, its neighbour, rather than taking in the panel.
    EXPECT_EQ(PixelsOf(rects), 7 * 40 * 12 + 40 * 26);
}

// A rectangle wholly outside the bounds leaves the list empty. The second loses its part beyond
// column 200 and row 100, and Take hands over the result and leaves nothing behind.
TEST(AreaList, AddingWithinBoundsCutsToThemAndTakingEmptiesTheList) {
    AreaList list;
    const RECT window{0, 0, 200, 100};
    list.Add(RECT{-20, -20, -5, -5}, window);
    EXPECT_TRUE(list.Empty());
    list.Add(RECT{150, 80, 260, 140}, window);
    const std::vector<RECT> taken = list.Take();
    ASSERT_EQ(taken.size(), 1U);
    EXPECT_TRUE(SameRect(taken[0], RECT{150, 80, 200, 100}));
    EXPECT_TRUE(list.Empty());
}

}  // namespace
