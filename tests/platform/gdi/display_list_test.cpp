// The display list of a window canvas stays short however often a window repaints: opaque fills
// drop the drawing they hide, and the segments of one thin solid line become one polyline.
#include "gdi/display_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace win;
using win::gdi::DisplayList;
using win::gdi::DrawOp;
using win::gdi::OpKind;
using win::gdi::PaintSpec;

constexpr RECT kClip{0, 0, 100, 100};

DrawOp Fill(const RECT& box, bool paints = true) {
    DrawOp op;
    op.kind = OpKind::FillRect;
    op.clip = kClip;
    op.box = box;
    op.paint.kind = paints ? PaintSpec::Kind::Solid : PaintSpec::Kind::None;
    op.paint.color = RGB(0, 0, 0);
    return op;
}

DrawOp Line(std::vector<POINT> points, COLORREF color = RGB(0, 255, 0), int style = PS_SOLID) {
    DrawOp op;
    op.kind = OpKind::Polyline;
    op.clip = kClip;
    op.pen.style = style;
    op.pen.color = color;
    op.points = std::move(points);
    return op;
}

TEST(DisplayList, AnOpaqueFillDropsWhatItHidesAndKeepsTheRest) {
    DisplayList list;
    list.Add(Line({{0, 5}, {99, 5}, {99, 0}}));    // a frame line above the erased area
    list.Add(Line({{50, 10}, {50, 40}, {60, 40}}));  // half inside it: it still shows
    for (int paint = 0; paint < 200; ++paint) {
        SCOPED_TRACE(paint);
        list.Add(Fill({0, 20, 100, 100}));
        list.Add(Line({{10, 30}, {20 + paint % 50, 60}, {90, 90}}));
        ASSERT_EQ(list.Size(), 4u) << "the two lines outside, the last erase and its line";
    }
    list.Add(Fill({0, 20, 100, 100}, false));  // paints nothing: hides nothing
    EXPECT_EQ(list.Size(), 5u);
    list.Add(Fill(kClip));
    EXPECT_EQ(list.Size(), 1u);
}

// A line that a LineTo extended out of a fill's area still shows after the fill; one that stayed
// inside is hidden, whatever was extended last.
TEST(DisplayList, AFillHidesALineByWhereItsSegmentsReach) {
    const struct {
        const char* what;
        POINT end;
        std::size_t kept;
    } cases[] = {
        {"grown out of the fill", {70, 10}, 2},
        {"grown within the fill", {40, 40}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        DisplayList list;
        list.Add(Line({{10, 10}, {20, 20}}));
        ASSERT_TRUE(list.ContinueLine(RGB(0, 255, 0), kClip, {20, 20}, {30, 30}));
        ASSERT_TRUE(list.ContinueLine(RGB(0, 255, 0), kClip, {30, 30}, test.end));
        list.Add(Fill({0, 0, 50, 50}));
        EXPECT_EQ(list.Size(), test.kept);
        // Whatever was hidden, drawing goes on after the fill.
        EXPECT_FALSE(list.ContinueLine(RGB(0, 255, 0), kClip, test.end, {1, 1}));
    }
}

TEST(DisplayList, SegmentsOfOneThinSolidLineBecomeOnePolyline) {
    DisplayList list;
    POINT at{0, 50};
    for (int segment = 0; segment < 99; ++segment) {
        const POINT next{at.x + 1, 50 + segment % 7};
        list.Add(Line({at, next}));
        at = next;
    }
    EXPECT_EQ(list.Size(), 1u);
    const struct {
        const char* what;
        DrawOp segment;
    } others[] = {
        {"not where the line ends", Line({{0, 0}, {5, 5}})},
        {"another colour", Line({{5, 5}, {6, 6}}, RGB(255, 0, 0))},
        {"a dashed pen", Line({{6, 6}, {7, 7}}, RGB(255, 0, 0), PS_DASH)},
    };
    std::size_t expected = 1;
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        DrawOp segment = other.segment;
        list.Add(std::move(segment));
        EXPECT_EQ(list.Size(), ++expected);
    }
}

}  // namespace
