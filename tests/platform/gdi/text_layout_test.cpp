// DrawTextA layout and the rectangle helpers the dialog manager and controls build on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "memory_bitmap.h"
#include "win/gdi.h"

namespace {

using gdi_test::MemoryBitmap;
using namespace win;

// Checks DrawTextA and the rectangle functions without fixed font metrics. Extent measures a
// string in the same context the test draws in, so expected widths, heights and positions follow
// whatever font is selected there. Drawing tests then read single pixels at the computed edges,
// while the rectangle test compares against literal coordinates.
SIZE Extent(HDC dc, const char* text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size;
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    MemoryBitmap image(200, 100);
    RECT rect{10, 10, 10, 10};
    const int height = DrawTextA(image.dc, "&File", -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, Extent(image.dc, "File").cy);
    EXPECT_EQ(rect.right - rect.left, Extent(image.dc, "File").cx);  // the prefix takes no room
    EXPECT_EQ(image.At(12, 12), RGB(255, 255, 255));
    RECT both{0, 0, 0, 0};
    // A doubled ampersand stands for one literal ampersand, unless DT_NOPREFIX keeps both, as in
    // the next call.
    DrawTextA(image.dc, "a && b", -1, &both, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(both.right, Extent(image.dc, "a & b").cx);
    RECT raw{0, 0, 0, 0};
    DrawTextA(image.dc, "a && b", -1, &raw, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(raw.right, Extent(image.dc, "a && b").cx);
}

struct PlaceCase {
    UINT format;
    bool centredX;
    bool rightX;
    bool centredY;
};

TEST(DrawText, PlacesTheLineInItsRectangle) {
    const std::vector<PlaceCase> cases = {
        {DT_LEFT | DT_SINGLELINE, false, false, false},
        {DT_CENTER | DT_SINGLELINE, true, false, false},
        {DT_RIGHT | DT_SINGLELINE, false, true, false},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, true, false, true},
    };
    for (const PlaceCase& test : cases) {
        MemoryBitmap image(200, 60);
        // The opaque background fills the whole text cell, so its corner turns blue even where the
        // glyph leaves no ink.
        SetBkColor(image.dc, RGB(0, 0, 255));
        const SIZE size = Extent(image.dc, "Text");
        RECT rect{20, 10, 180, 50};
        DrawTextA(image.dc, "Text", 4, &rect, test.format);
        // The rectangle is 160 wide and 40 high inside. A text 30 wide would start at 20 + 65 = 85
        // when centred and at 150 when right-aligned.
        const LONG left = test.centredX ? 20 + (160 - size.cx) / 2
                          : test.rightX ? 180 - size.cx
                                        : 20;
        const LONG top = test.centredY ? 10 + (40 - size.cy) / 2 : 10;
        EXPECT_EQ(image.At(left, top), RGB(0, 0, 255)) << test.format;
        // White just left of and just above the blue corner pins the cell's position to the exact
        // pixel.
        EXPECT_EQ(image.At(left - 1, top), RGB(255, 255, 255)) << test.format;
        EXPECT_EQ(image.At(left, top - 1), RGB(255, 255, 255)) << test.format;
    }
}

TEST(DrawText, BreaksLinesAndWordsAndClipsToTheRectangle) {
    MemoryBitmap image(200, 100);
    const LONG lineHeight = Extent(image.dc, "x").cy;
    RECT lines{0, 0, 200, 100};
    // The CR LF pair counts as one break, like the lone LF, which gives three lines.
    EXPECT_EQ(DrawTextA(image.dc, "one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * lineHeight);
    const LONG oneWord = Extent(image.dc, "alpha").cx;
    // Two spare pixels leave no room for a second word beside the first, so each word gets its own
    // line.
    RECT words{0, 0, oneWord + 2, 100};
    EXPECT_EQ(DrawTextA(image.dc, "alpha beta gamma", -1, &words, DT_CALCRECT | DT_WORDBREAK),
              3 * lineHeight);
    SetBkColor(image.dc, RGB(0, 0, 255));
    RECT narrow{10, 10, 20, 30};
    DrawTextA(image.dc, "a long text", -1, &narrow, DT_LEFT);
    EXPECT_EQ(image.At(19, 12), RGB(0, 0, 255));
    EXPECT_EQ(image.At(20, 12), RGB(255, 255, 255));  // clipped at the rectangle
}

TEST(DrawText, UnderlinesTheMnemonic) {
    MemoryBitmap plain(100, 40);
    MemoryBitmap marked(100, 40);
    RECT rect{0, 0, 100, 40};
    DrawTextA(plain.dc, "File", -1, &rect, DT_SINGLELINE);
    DrawTextA(marked.dc, "&File", -1, &rect, DT_SINGLELINE);
    const LONG width = Extent(plain.dc, "F").cx;
    int added = 0;
    int addedOutside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Both images hold the same glyphs, so a differing pixel can only come from the
            // underline, which must stay under the F.
            if (plain.At(x, y) != marked.At(x, y)) {
                ++(x < width ? added : addedOutside);
            }
        }
    }
    EXPECT_GT(added, 0);
    EXPECT_EQ(addedOutside, 0);
}

TEST(Rectangles, HelpersFollowTheExclusiveEdges) {
    RECT a{};
    SetRect(&a, 0, 0, 10, 10);
    const RECT b{5, 5, 15, 15};
    RECT overlap{};
    EXPECT_TRUE(IntersectRect(&overlap, &a, &b));
    EXPECT_TRUE(EqualRect(&overlap, std::vector<RECT>{{5, 5, 10, 10}}.data()));
    const RECT far{10, 0, 20, 10};
    EXPECT_FALSE(IntersectRect(&overlap, &a, &far));  // touching edges do not overlap
    // The failed call also cleared the earlier result {5, 5, 10, 10}.
    EXPECT_TRUE(IsRectEmpty(&overlap));
    EXPECT_TRUE(PtInRect(&a, {0, 0}));
    EXPECT_FALSE(PtInRect(&a, {10, 5}));
    // Moving gives {3, -2, 13, 8}; growing by 1 and 2 on each side then gives {2, -4, 14, 10}.
    OffsetRect(&a, 3, -2);
    InflateRect(&a, 1, 2);
    EXPECT_TRUE(EqualRect(&a, std::vector<RECT>{{2, -4, 14, 10}}.data()));
    RECT both{};
    EXPECT_TRUE(UnionRect(&both, &b, &far));
    EXPECT_TRUE(EqualRect(&both, std::vector<RECT>{{5, 0, 20, 15}}.data()));
    EXPECT_FALSE(IntersectRect(nullptr, &a, &b));
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

}  // namespace
