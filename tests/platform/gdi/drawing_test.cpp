// Pixels drawn on memory bitmaps, checked one by one against the platform's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_bitmap.h"
#include "win/gdi.h"

namespace {

using gdi_test::MemoryBitmap;
using namespace win;

// White is also what a MemoryBitmap starts with when no colour is given, so a white probe means an
// untouched pixel.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Probe {
    int x;
    int y;
    COLORREF expected;
};

// The pixels are read through the bitmap's context, so its clip applies to reading too: a probe
// outside the clip or the bitmap expects CLR_INVALID.
void ExpectPixels(const MemoryBitmap& image, const std::vector<Probe>& probes,
                  const std::string& what) {
    for (const Probe& probe : probes) {
        EXPECT_EQ(image.At(probe.x, probe.y), probe.expected)
            << what << " at (" << probe.x << ", " << probe.y << ")";
    }
}

// The bounding box of every pixel that differs from the background.
RECT InkBounds(const MemoryBitmap& image, int width, int height, COLORREF background) {
    // Starts inside out, so that the first differing pixel sets all four sides: one at (3, 4)
    // gives {3, 4, 4, 5}, with right and bottom excluded. If no pixel differs, left stays at width
    // and right at 0.
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (image.At(x, y) != background) {
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

// The pen is black and the brush red in each case, so a probe's colour tells outline from inside.
struct RectangleCase {
    const char* name;
    int penStyle;
    int penWidth;
    bool nullBrush;
    RECT box;
    std::vector<Probe> probes;
};

// The box {2, 2, 8, 6} covers columns 2 to 7 and rows 2 to 5. A null pen loses one more column and
// row, so the fill ends at (6, 4). For {5, 5, 15, 15} the outline runs along 5 and 14, and a
// three-pixel pen covers 4 to 6 and 13 to 15, which leaves 7 and 16 white.
TEST(Rectangle, EdgesFillAndExcludedRightAndBottom) {
    const std::vector<RectangleCase> cases = {
        {"one-pixel pen",
         PS_SOLID,
         1,
         false,
         {2, 2, 8, 6},
         {{2, 2, kBlack},
          {7, 2, kBlack},
          {2, 5, kBlack},
          {7, 5, kBlack},
          {3, 3, kRed},
          {6, 4, kRed},
          {8, 2, kWhite},
          {2, 6, kWhite},
          {1, 1, kWhite}}},
        {"null pen is one pixel smaller",
         PS_NULL,
         1,
         false,
         {2, 2, 8, 6},
         {{2, 2, kRed}, {6, 4, kRed}, {7, 4, kWhite}, {2, 5, kWhite}, {1, 2, kWhite}}},
        {"null brush keeps the inside",
         PS_SOLID,
         1,
         true,
         {2, 2, 8, 6},
         {{2, 2, kBlack}, {7, 5, kBlack}, {3, 3, kWhite}, {6, 4, kWhite}}},
        {"three-pixel pen centred on the outline",
         PS_SOLID,
         3,
         true,
         {5, 5, 15, 15},
         {{4, 4, kBlack},
          {6, 6, kBlack},
          {7, 7, kWhite},
          {15, 15, kBlack},
          {16, 16, kWhite},
          {3, 3, kWhite},
          {10, 4, kBlack},
          {10, 7, kWhite}}},
    };
    for (const RectangleCase& test : cases) {
        MemoryBitmap image(20, 20);
        HPEN pen = CreatePen(test.penStyle, test.penWidth, kBlack);
        HBRUSH brush = CreateSolidBrush(kRed);
        HGDIOBJ oldPen = SelectObject(image.dc, pen);
        // Both arms of the conditional need one type, so the brush is cast to HGDIOBJ.
        HGDIOBJ oldBrush =
            SelectObject(image.dc, test.nullBrush ? GetStockObject(NULL_BRUSH)
                                                  : reinterpret_cast<HGDIOBJ>(brush));
        Rectangle(image.dc, test.box.left, test.box.top, test.box.right, test.box.bottom);
        ExpectPixels(image, test.probes, test.name);
        // A selected object cannot be deleted, so the old pen and brush go back in first;
        // otherwise the two checks below would fail.
        SelectObject(image.dc, oldPen);
        SelectObject(image.dc, oldBrush);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(DeleteObject(brush));
    }
}

struct LineCase {
    const char* name;
    POINT from;
    POINT to;
    std::vector<Probe> probes;
};

// The end point is not drawn, but the current position still moves to it, so a following LineTo
// draws that pixel as its first. A line from a point to itself therefore sets nothing.
TEST(LineTo, LeavesOutTheLastPixelInEveryDirection) {
    const std::vector<LineCase> cases = {
        {"rightwards", {1, 1}, {6, 1}, {{1, 1, kBlack}, {5, 1, kBlack}, {6, 1, kWhite}}},
        {"leftwards", {6, 1}, {1, 1}, {{6, 1, kBlack}, {2, 1, kBlack}, {1, 1, kWhite}}},
        {"downwards", {3, 2}, {3, 8}, {{3, 2, kBlack}, {3, 7, kBlack}, {3, 8, kWhite}}},
        {"diagonal", {0, 0}, {5, 5}, {{0, 0, kBlack}, {4, 4, kBlack}, {5, 5, kWhite}}},
        {"zero length draws nothing", {4, 4}, {4, 4}, {{4, 4, kWhite}}},
    };
    for (const LineCase& test : cases) {
        MemoryBitmap image(12, 12);
        MoveToEx(image.dc, test.from.x, test.from.y, nullptr);
        EXPECT_TRUE(LineTo(image.dc, test.to.x, test.to.y));
        ExpectPixels(image, test.probes, test.name);
        POINT position{};
        GetCurrentPositionEx(image.dc, &position);
        EXPECT_EQ(position.x, test.to.x) << test.name;
        EXPECT_EQ(position.y, test.to.y) << test.name;
    }
}

// The line is wider than it is high (20 by 7), so it advances one column at a time: columns 0 to
// 19 have one black pixel each, and the end at (20, 7) stays white.
TEST(LineTo, OnePixelPenSetsOnePixelPerColumn) {
    MemoryBitmap image(30, 20);
    MoveToEx(image.dc, 0, 0, nullptr);
    LineTo(image.dc, 20, 7);
    for (int x = 0; x < 20; ++x) {
        int set = 0;
        for (int y = 0; y < 20; ++y) {
            set += image.At(x, y) == kBlack ? 1 : 0;
        }
        EXPECT_EQ(set, 1) << "column " << x;
    }
    EXPECT_EQ(image.At(20, 7), kWhite);
}

// The width is centred on the line: row 10 with one row on each side. The probes sit at column 15,
// far from both ends, so the shape of the line's ends does not matter.
TEST(LineTo, ThreePixelPenIsThreePixelsThick) {
    MemoryBitmap image(30, 20);
    HPEN pen = CreatePen(PS_SOLID, 3, kBlue);
    HGDIOBJ old = SelectObject(image.dc, pen);
    MoveToEx(image.dc, 5, 10, nullptr);
    LineTo(image.dc, 25, 10);
    ExpectPixels(
        image,
        {{15, 8, kWhite}, {15, 9, kBlue}, {15, 10, kBlue}, {15, 11, kBlue}, {15, 12, kWhite}},
        "wide line");
    SelectObject(image.dc, old);
    DeleteObject(pen);
}

// A null pen leaves the bitmap alone, but the current position must still move to x = 9, or
// whatever is drawn next would start in the wrong place.
TEST(LineTo, NullPenDrawsNothingButMoves) {
    MemoryBitmap image(12, 12);
    SelectObject(image.dc, GetStockObject(NULL_PEN));
    MoveToEx(image.dc, 1, 1, nullptr);
    LineTo(image.dc, 9, 1);
    EXPECT_EQ(image.At(3, 1), kWhite);
    POINT position{};
    GetCurrentPositionEx(image.dc, &position);
    EXPECT_EQ(position.x, 9);
}

// The first line is drawn in the default opaque mode, so its gaps take the red background colour.
// The second is transparent, and its gaps stay white. With 18 on and 6 off the pattern repeats
// every 24 pixels: 0 to 17 black, 18 to 23 gap, 24 black again.
TEST(LineTo, DashedPenLeavesGapsInTheBackgroundColourWhenOpaque) {
    MemoryBitmap image(40, 4);
    HPEN pen = CreatePen(PS_DASH, 1, kBlack);
    SelectObject(image.dc, pen);
    SetBkColor(image.dc, kRed);
    MoveToEx(image.dc, 0, 1, nullptr);
    LineTo(image.dc, 40, 1);
    SetBkMode(image.dc, TRANSPARENT);
    MoveToEx(image.dc, 0, 2, nullptr);
    LineTo(image.dc, 40, 2);
    // 18 on, 6 off.
    ExpectPixels(image,
                 {{0, 1, kBlack},
                  {17, 1, kBlack},
                  {18, 1, kRed},
                  {23, 1, kRed},
                  {24, 1, kBlack},
                  {18, 2, kWhite},
                  {24, 2, kBlack}},
                 "dashes");
    // Selecting a stock pen frees the dashed one, which could not be deleted while selected.
    SelectObject(image.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// The line falls 60 rows over 200000 columns, about one row in 3333, so its steps depend on the
// true end points. A line cut at the clip edge and begun again from a rounded point could step
// elsewhere. Only columns 150 to 249 are compared, as pixels outside the clip cannot be read.
TEST(LineTo, ClippedLongLineSetsTheSamePixelsAsTheWholeLine) {
    MemoryBitmap whole(400, 60);
    MemoryBitmap clipped(400, 60);
    IntersectClipRect(clipped.dc, 150, 0, 250, 60);
    for (HDC dc : {whole.dc, clipped.dc}) {
        MoveToEx(dc, -100000, -3, nullptr);
        LineTo(dc, 100000, 57);
    }
    int set = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 150; x < 250; ++x) {
            ASSERT_EQ(clipped.At(x, y), whole.At(x, y)) << x << ", " << y;
            set += whole.At(x, y) == kBlack ? 1 : 0;
        }
    }
    // One pixel in each of the 100 columns. Without this count, two empty bitmaps would also
    // compare as equal.
    EXPECT_EQ(set, 100);
    EXPECT_EQ(clipped.At(100, 0), CLR_INVALID);  // outside the clip
}

// The joint at (6, 1) is set because the second segment starts there, though the first leaves it
// out. Only the final point (6, 6) stays white. A single point makes no line, so the call fails.
TEST(Polyline, SetsEveryJointOnceAndLeavesOutTheLastPoint) {
    MemoryBitmap image(12, 12);
    const POINT points[] = {{1, 1}, {6, 1}, {6, 6}};
    EXPECT_TRUE(Polyline(image.dc, points, 3));
    ExpectPixels(image, {{1, 1, kBlack}, {6, 1, kBlack}, {6, 5, kBlack}, {6, 6, kWhite}},
                 "polyline");
    EXPECT_FALSE(Polyline(image.dc, points, 1));
}

// The square lists four corners without repeating the first, and the probe at (2, 7) shows that
// the closing side is drawn. The corners lie on the outline itself, so (12, 12) is black, where
// Rectangle would leave out its right and bottom edges.
TEST(Polygon, FillsInsideAndClosesTheOutline) {
    MemoryBitmap image(20, 20);
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(image.dc, brush);
    const POINT square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    EXPECT_TRUE(Polygon(image.dc, square, 4));
    ExpectPixels(image,
                 {{2, 2, kBlack}, {12, 12, kBlack}, {2, 7, kBlack}, {7, 7, kRed}, {13, 7, kWhite}},
                 "polygon");
    SelectObject(image.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

// The ellipse touches all four sides of its box, with right and bottom excluded, so the ink bounds
// equal the arguments: columns 5 to 24 and rows 5 to 20.
TEST(Ellipse, StaysInsideItsBoxAndFills) {
    MemoryBitmap image(30, 30);
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(image.dc, brush);
    EXPECT_TRUE(Ellipse(image.dc, 5, 5, 25, 21));
    const RECT ink = InkBounds(image, 30, 30, kWhite);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 25);
    EXPECT_EQ(ink.bottom, 21);
    EXPECT_EQ(image.At(15, 13), kRed);
    EXPECT_EQ(image.At(5, 5), kWhite);  // the corner lies outside the ellipse
    SelectObject(image.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

// The fill {2, 3, 6, 5} covers columns 2 to 5 and rows 3 and 4. FrameRect draws a border one pixel
// wide within its rectangle, so (13, 12) is the last black corner and (9, 9) stays untouched. A
// null brush makes FillRect return 0.
TEST(FillRect, FillsExactlyAndFrameRectDrawsTheBorderInside) {
    MemoryBitmap image(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT fill{2, 3, 6, 5};
    EXPECT_EQ(FillRect(image.dc, &fill, red), 1);
    const RECT frame{8, 8, 14, 13};
    EXPECT_EQ(FrameRect(image.dc, &frame, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))),
              1);
    ExpectPixels(image,
                 {{2, 3, kRed},
                  {5, 4, kRed},
                  {6, 4, kWhite},
                  {5, 5, kWhite},
                  {8, 8, kBlack},
                  {13, 12, kBlack},
                  {9, 9, kWhite},
                  {14, 12, kWhite}},
                 "fills");
    EXPECT_EQ(FillRect(image.dc, &fill, nullptr), 0);
    DeleteObject(red);
}

// A tile with one black pixel at its top-left corner.
HBITMAP MarkedTile() {
    std::uint32_t pixels[64];
    for (std::uint32_t& pixel : pixels) {
        pixel = 0x00FFFFFF;
    }
    // With a single marked pixel in 64, each black pixel in the result shows where a tile begins.
    pixels[0] = 0;
    return CreateBitmap(8, 8, 1, 32, pixels);
}

// Tiles are counted from (0, 0) of the context, not from the filled area, so black falls on
// multiples of 8. Had the pattern begun at the area's corner, (3, 3) would be black and (8, 8)
// white.
TEST(PatternBrush, TilesEightByEightFromTheContextOrigin) {
    MemoryBitmap image(32, 32);
    HBITMAP tile = MarkedTile();
    HBRUSH brush = CreatePatternBrush(tile);
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(DeleteObject(tile));  // the brush keeps its own copy
    const RECT area{3, 3, 30, 30};
    FillRect(image.dc, &area, brush);
    ExpectPixels(image,
                 {{8, 8, kBlack},
                  {16, 8, kBlack},
                  {24, 24, kBlack},
                  {3, 3, kWhite},
                  {9, 8, kWhite},
                  {0, 0, kWhite}},
                 "tiles");
    DeleteObject(brush);
}

// The call returns the colour it set. Coordinates outside the 4 by 4 bitmap give CLR_INVALID for
// reading and setting alike.
TEST(SetPixel, SetsOneAndReadsBack) {
    MemoryBitmap image(4, 4);
    EXPECT_EQ(SetPixel(image.dc, 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(image.At(1, 2), RGB(10, 20, 30));
    EXPECT_EQ(image.At(2, 2), kWhite);
    EXPECT_EQ(image.At(4, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(image.dc, -1, 0, kRed), CLR_INVALID);
}

// The region covers 5 to 9 in both directions, and pixels outside it cannot even be read. They can
// be checked only once the clip is gone: white at (10, 9) and (4, 5) then proves that the fill did
// not reach them.
TEST(ClipRegion, LimitsDrawingUntilRemoved) {
    MemoryBitmap image(20, 20);
    HRGN region = CreateRectRgn(5, 5, 10, 10);
    EXPECT_EQ(SelectClipRgn(image.dc, region), SIMPLEREGION);
    EXPECT_TRUE(DeleteObject(region));  // the context keeps its own copy
    const RECT all{0, 0, 20, 20};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(image.dc, &all, red);
    ExpectPixels(image, {{5, 5, kRed}, {9, 9, kRed}, {10, 9, CLR_INVALID}, {4, 5, CLR_INVALID}},
                 "clipped");
    RECT box{};
    EXPECT_EQ(GetClipBox(image.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    // This rectangle shares nothing with the region of 5 to 9, so the clip becomes empty. A null
    // region then removes the clip altogether.
    EXPECT_EQ(IntersectClipRect(image.dc, 12, 12, 15, 15), NULLREGION);
    EXPECT_EQ(SelectClipRgn(image.dc, nullptr), SIMPLEREGION);
    ExpectPixels(image, {{10, 9, kWhite}, {4, 5, kWhite}}, "unclipped");
    DeleteObject(red);
}

// The pen, text colour and clip changed after SaveDC must all go back. RestoreDC with -1 takes the
// latest saved state, and a second call fails because the only one has been used.
TEST(SaveDC, RestoresObjectsAttributesAndClip) {
    MemoryBitmap image(10, 10);
    const int level = SaveDC(image.dc);
    EXPECT_EQ(level, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(image.dc, pen);
    SetTextColor(image.dc, kBlue);
    IntersectClipRect(image.dc, 0, 0, 2, 2);
    // Fails because the pen is still selected. RestoreDC puts the earlier pen back, after which
    // the same call succeeds.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_TRUE(RestoreDC(image.dc, -1));
    EXPECT_EQ(GetTextColor(image.dc), kBlack);
    EXPECT_EQ(image.At(5, 5), kWhite);  // clip gone
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(RestoreDC(image.dc, -1));
}

// Three corners in different colours show a copy that is mirrored or turned. DSTINVERT uses only
// the target's own pixels, while SRCCOPY needs a source and fails without one.
TEST(BitBlt, CopiesBetweenMemoryContexts) {
    MemoryBitmap source(4, 4);
    SetPixel(source.dc, 0, 0, kRed);
    SetPixel(source.dc, 3, 0, kBlue);
    SetPixel(source.dc, 0, 3, kBlack);
    MemoryBitmap target(20, 20);
    EXPECT_TRUE(BitBlt(target.dc, 10, 10, 4, 4, source.dc, 0, 0, SRCCOPY));
    ExpectPixels(target,
                 {{10, 10, kRed},
                  {13, 10, kBlue},
                  {10, 13, kBlack},
                  {11, 11, kWhite},
                  {9, 10, kWhite},
                  {14, 10, kWhite}},
                 "copy");
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 2, 1, source.dc, 0, 0, DSTINVERT));
    EXPECT_EQ(target.At(0, 0), kBlack);  // white inverted
    EXPECT_FALSE(BitBlt(target.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

TEST(StretchBlt, ScalesAndMirrors) {
    MemoryBitmap source(2, 1);
    SetPixel(source.dc, 0, 0, kRed);
    SetPixel(source.dc, 1, 0, kBlue);
    MemoryBitmap target(10, 4);
    // Two source pixels over four columns: each fills two, so columns 0 and 1 are red and 2 and 3
    // blue, on both rows.
    EXPECT_TRUE(StretchBlt(target.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, SRCCOPY));
    ExpectPixels(
        target,
        {{0, 0, kRed}, {1, 1, kRed}, {2, 0, kBlue}, {3, 1, kBlue}, {4, 0, kWhite}, {0, 2, kWhite}},
        "doubled");
    // A negative source width reads leftwards from column 1, so blue comes first and red second.
    EXPECT_TRUE(StretchBlt(target.dc, 6, 2, 2, 1, source.dc, 1, 0, -2, 1, SRCCOPY));
    ExpectPixels(target, {{6, 2, kBlue}, {7, 2, kRed}}, "mirrored");
}

// PATCOPY paints with the selected brush, and BLACKNESS ignores it. SRCCOPY needs a source, which
// PatBlt does not have, so the call is refused.
TEST(PatBlt, CopiesTheBrush) {
    MemoryBitmap image(6, 6);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(image.dc, red);
    EXPECT_TRUE(PatBlt(image.dc, 1, 1, 2, 2, PATCOPY));
    EXPECT_TRUE(PatBlt(image.dc, 4, 4, 1, 1, BLACKNESS));
    ExpectPixels(image, {{1, 1, kRed}, {2, 2, kRed}, {3, 3, kWhite}, {4, 4, kBlack}}, "patterns");
    EXPECT_FALSE(PatBlt(image.dc, 0, 0, 1, 1, SRCCOPY));
    SelectObject(image.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

// A new memory context holds the black pen, white brush, system font and a bitmap of one pixel,
// and each first selection hands back one of these. An unknown handle or a null context gives
// nullptr.
TEST(SelectObject, ReturnsWhatWasSelectedBefore) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kRed);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 5, 5);
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    // This releases the red pen, so it can be deleted at the end without another selection. The
    // brush and font are released by the stock objects selected before the deletions.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), reinterpret_cast<HGDIOBJ>(pen));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    HGDIOBJ firstBitmap = SelectObject(dc, bitmap);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(firstBitmap, sizeof description, &description),
              static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 1);
    EXPECT_EQ(SelectObject(dc, firstBitmap), reinterpret_cast<HGDIOBJ>(bitmap));
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(12345)), nullptr);
    EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

// Deleting fails while an object is selected and again once it is gone; a deleted handle can no
// longer be selected and has type 0. Deleting a stock object reports success, yet the object stays
// usable.
TEST(DeleteObject, FailsOnStaleAndSelectedObjectsAndSparesStockOnes) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(dc, pen);
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_EQ(GetObjectType(pen), 0u);

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);

    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HDC other = CreateCompatibleDC(dc);
    HGDIOBJ firstBitmap = SelectObject(dc, bitmap);
    EXPECT_NE(firstBitmap, nullptr);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);  // one context at a time
    EXPECT_FALSE(DeleteObject(bitmap));
    // Putting the first bitmap back releases the other, which can then be deleted.
    SelectObject(dc, firstBitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(other);
    DeleteDC(dc);
}

// In opaque mode the text fills its whole cell with the background colour, so the ink bounds must
// match the measured extent placed at (2, 2). The bitmap starts black so that both blue and red
// count as ink.
TEST(Text, ColourBackgroundAndTransparentMode) {
    MemoryBitmap image(60, 30, kBlack);
    SetTextColor(image.dc, kRed);
    SetBkColor(image.dc, kBlue);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(image.dc, "W", 1, &size));
    EXPECT_TRUE(TextOutA(image.dc, 2, 2, "W", 1));
    const RECT cell = InkBounds(image, 60, 30, kBlack);
    EXPECT_EQ(cell.left, 2);
    EXPECT_EQ(cell.top, 2);
    EXPECT_EQ(cell.right, 2 + size.cx);
    EXPECT_EQ(cell.bottom, 2 + size.cy);
    EXPECT_EQ(image.At(2, 2), kBlue);  // the top-left of the cell is background
    bool red = false;
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x) {
            red = red || image.At(x, y) == kRed;
        }
    }
    EXPECT_TRUE(red);

    MemoryBitmap clear(60, 30, kBlack);
    SetTextColor(clear.dc, kRed);
    SetBkColor(clear.dc, kBlue);
    // SetBkMode returns the mode before it, which shows that a new context starts as OPAQUE. In
    // transparent mode the letter is drawn and the blue is not.
    EXPECT_EQ(SetBkMode(clear.dc, TRANSPARENT), OPAQUE);
    TextOutA(clear.dc, 2, 2, "W", 1);
    bool blue = false;
    red = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            blue = blue || clear.At(x, y) == kBlue;
            red = red || clear.At(x, y) == kRed;
        }
    }
    EXPECT_FALSE(blue);
    EXPECT_TRUE(red);
    // Text of no length succeeds and is not an error.
    EXPECT_TRUE(TextOutA(clear.dc, 0, 0, "", 0));
}

struct AlignCase {
    UINT align;
    int expectedLeft;  // from the width w: 0 left, -w right, -w/2 centre
    int expectedTop;   // from the metrics: 0 top, -ascent baseline, -height bottom
};

struct TurnedCellCase {
    int escapement;  // tenths of a degree
    bool upright;    // the cell's sides run along the rows and columns
};

// An opaque cell of spaces is background alone: turned by right angles it stays the whole
// rectangle of the text's extent (across or along), turned between them it is no rectangle.
TEST(Text, OpaqueCellFollowsTheEscapement) {
    const std::vector<TurnedCellCase> cases = {
        {0, true}, {900, true}, {1800, true}, {2700, true}, {450, false}};
    for (const TurnedCellCase& turn : cases) {
        MemoryBitmap image(120, 120, kBlack);
        HFONT font = CreateFontA(-12, 0, turn.escapement, turn.escapement, FW_NORMAL, 0, 0, 0,
                                 ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        HGDIOBJ previous = SelectObject(image.dc, font);
        SetBkColor(image.dc, kBlue);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(image.dc, "    ", 4, &size));
        // Starting from the middle of the bitmap leaves room for the text to run in any of the
        // tested directions.
        EXPECT_TRUE(TextOutA(image.dc, 60, 60, "    ", 4));
        const RECT cell = InkBounds(image, 120, 120, kBlack);
        // Here across is the cell's extent in columns and along its extent in rows, whichever way
        // the text runs.
        const LONG across = cell.right - cell.left;
        const LONG along = cell.bottom - cell.top;
        int blue = 0;
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                blue += image.At(x, y) == kBlue ? 1 : 0;
            }
        }
        if (turn.upright) {
            // 900 and 2700, a quarter turn either way, leave a remainder of 900, so the text's
            // width and height change places. 0 and 1800 leave none.
            const bool sideways = turn.escapement % 1800 != 0;
            EXPECT_EQ(across, sideways ? size.cy : size.cx) << turn.escapement;
            EXPECT_EQ(along, sideways ? size.cx : size.cy) << turn.escapement;
            EXPECT_EQ(blue, across * along) << turn.escapement;
        } else {
            // At 45 degrees the cell stands on a corner inside its bounding box, so the box's own
            // corners stay black and blue covers only part of it.
            EXPECT_GT(blue, 0) << turn.escapement;
            EXPECT_LT(blue, across * along) << turn.escapement;
        }
        SelectObject(image.dc, previous);
        DeleteObject(font);
    }
}

TEST(Text, AlignmentPlacesTheCell) {
    // Measuring needs only a context with the same default font, so one pixel is enough.
    MemoryBitmap probe(1, 1);
    SIZE size{};
    TEXTMETRICA metrics{};
    GetTextExtentPoint32A(probe.dc, "Hg", 2, &size);
    GetTextMetricsA(probe.dc, &metrics);
    // The offsets are from the reference point (60, 40) to the top-left of the cell. A width of
    // 17, for example, would start a right-aligned cell at column 43 and a centred one at 52, as
    // 17 / 2 is cut to 8.
    const std::vector<AlignCase> cases = {
        {TA_LEFT | TA_TOP, 0, 0},
        {TA_RIGHT | TA_TOP, -size.cx, 0},
        {TA_CENTER | TA_TOP, -(size.cx / 2), 0},
        {TA_LEFT | TA_BASELINE, 0, -metrics.tmAscent},
        {TA_LEFT | TA_BOTTOM, 0, -metrics.tmHeight},
    };
    for (const AlignCase& test : cases) {
        MemoryBitmap image(120, 80);
        SetBkColor(image.dc, kBlue);
        SetTextAlign(image.dc, test.align);
        TextOutA(image.dc, 60, 40, "Hg", 2);
        const RECT cell = InkBounds(image, 120, 80, kWhite);
        EXPECT_EQ(cell.left, 60 + test.expectedLeft) << "align " << test.align;
        EXPECT_EQ(cell.top, 40 + test.expectedTop) << "align " << test.align;
        EXPECT_EQ(cell.right - cell.left, size.cx) << "align " << test.align;
        EXPECT_EQ(cell.bottom - cell.top, metrics.tmHeight) << "align " << test.align;
    }
}

// With TA_UPDATECP the coordinates 90 and 30 passed to TextOutA are ignored. The text starts at
// the current position (10, 5), which then moves right by the text's width and keeps its row, so
// the next text follows on.
TEST(Text, UpdateCurrentPositionDrawsThereAndMovesOn) {
    MemoryBitmap image(120, 40);
    SetBkColor(image.dc, kBlue);
    SetTextAlign(image.dc, TA_UPDATECP);
    MoveToEx(image.dc, 10, 5, nullptr);
    SIZE size{};
    GetTextExtentPoint32A(image.dc, "ab", 2, &size);
    TextOutA(image.dc, 90, 30, "ab", 2);
    POINT position{};
    GetCurrentPositionEx(image.dc, &position);
    EXPECT_EQ(position.x, 10 + size.cx);
    EXPECT_EQ(position.y, 5);
    const RECT cell = InkBounds(image, 120, 40, kWhite);
    EXPECT_EQ(cell.left, 10);
    EXPECT_EQ(cell.top, 5);
}

// A negative height asks for the height of the characters, a positive one for that of the whole
// cell. The caller deletes the font, after selecting another in its place.
HFONT MakeFont(LONG height, const char* face, BYTE pitchAndFamily = 0) {
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, pitchAndFamily,
                       face);
}

// No font is selected, so the metrics are those of the system font that a new context holds. The
// width is given as a range rather than one exact number.
TEST(Fonts, SystemFontMetricsAreThoseOfItsSixteenPixelCell) {
    MemoryBitmap image(1, 1);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(image.dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    EXPECT_GT(metrics.tmAscent, metrics.tmDescent);
    EXPECT_EQ(metrics.tmWeight, FW_BOLD);
    EXPECT_GE(metrics.tmAveCharWidth, 5);
    EXPECT_LE(metrics.tmAveCharWidth, 9);
    EXPECT_GE(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);
    // The flag means the reverse of its name: when it is set, the widths vary.
    EXPECT_NE(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // variable pitch
}

// At 96 pixels to the inch, 12 points are 12 * 96 / 72 = 16 pixels. The internal leading is what
// the cell adds to that, so a cell of 18 would have 2.
TEST(Fonts, TwelvePointTimesHasSixteenPixelCharactersInALargerCell) {
    MemoryBitmap image(1, 1);
    HFONT font = MakeFont(-16, "Times New Roman");
    HGDIOBJ old = SelectObject(image.dc, font);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(image.dc, &metrics));
    EXPECT_GE(metrics.tmHeight, 17);
    EXPECT_LE(metrics.tmHeight, 20);
    EXPECT_EQ(metrics.tmInternalLeading, metrics.tmHeight - 16);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    EXPECT_GE(metrics.tmAveCharWidth, 5);
    EXPECT_LE(metrics.tmAveCharWidth, 9);
    SIZE wide{};
    SIZE narrow{};
    GetTextExtentPoint32A(image.dc, "WWWW", 4, &wide);
    GetTextExtentPoint32A(image.dc, "iiii", 4, &narrow);
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_EQ(wide.cy, metrics.tmHeight);
    SelectObject(image.dc, old);
    DeleteObject(font);
}

TEST(Fonts, PositiveHeightAsksForTheCellHeight) {
    MemoryBitmap image(1, 1);
    HFONT font = MakeFont(20, "Arial");
    SelectObject(image.dc, font);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(image.dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 20);
    SelectObject(image.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// The missing name leaves only the family to go by. The two fonts ask for the same height, so an
// equal text width is the sign that FF_ROMAN led to the same face as "Times New Roman".
TEST(Fonts, MissingFaceFallsBackToAUsableFontOfTheRequestedFamily) {
    MemoryBitmap image(80, 30);
    HFONT missing = MakeFont(-14, "No Such Face At All", VARIABLE_PITCH | FF_ROMAN);
    HFONT serif = MakeFont(-14, "Times New Roman");
    SelectObject(image.dc, missing);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(image.dc, &metrics));
    EXPECT_GT(metrics.tmHeight, 14);
    SIZE fallback{};
    GetTextExtentPoint32A(image.dc, "Quorvel", 7, &fallback);
    SetBkMode(image.dc, TRANSPARENT);
    TextOutA(image.dc, 0, 0, "Quorvel", 7);
    // InkBounds leaves left at 80, the bitmap's width, when no pixel differs.
    EXPECT_LT(InkBounds(image, 80, 30, kWhite).left, 80);  // something was drawn
    SelectObject(image.dc, serif);
    SIZE times{};
    GetTextExtentPoint32A(image.dc, "Quorvel", 7, &times);
    EXPECT_EQ(fallback.cx, times.cx);  // the roman fallback is the serif face
    SelectObject(image.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(missing);
    DeleteObject(serif);
}

// Both characters lie outside ASCII, and the second has a code point unlike its byte. The check
// asks only that each has some width.
TEST(Fonts, Windows1252TextReachesTheFont) {
    MemoryBitmap image(1, 1);
    SIZE micro{};
    SIZE question{};
    GetTextExtentPoint32A(image.dc, "\xB5", 1, &micro);     // µ
    GetTextExtentPoint32A(image.dc, "\x80", 1, &question);  // €
    EXPECT_GT(micro.cx, 0);
    EXPECT_GT(question.cx, 0);
}

// A memory context made from the screen reports the screen's size, not that of its own one-pixel
// bitmap. The name "PRINTER" gives no context.
TEST(DeviceCaps, ScreenResolutionAndSize) {
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_GT(GetDeviceCaps(screen, HORZRES), 0);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    HDC memory = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(memory, HORZRES), GetDeviceCaps(screen, HORZRES));
    EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32);
    EXPECT_EQ(CreateDCA("PRINTER", nullptr, nullptr, nullptr), nullptr);
    DeleteDC(memory);
    DeleteDC(screen);
}

}  // namespace
