// The drawing operations and the bracketed selection of fonts, pens and brushes, on a real
// memory context.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bitmap_device.h"
#include "toolkit/drawing/brush.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/pen.h"

namespace {

using toolkit::Brush;
using toolkit::Font;
using toolkit::Pen;
using toolkit_test::BitmapDevice;

// Draws through the device wrapper onto a real bitmap and judges the result by pixels and by what
// the context itself reports. Selecting a pen, brush or font returns the wrapper selected before,
// or null if there was none. The first selection opens a bracket by saving the context's own
// object, further ones leave that saved object alone, and selecting null puts it back and closes
// the bracket. The remaining tests cover the extent, shapes, text and copying between contexts.
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);
constexpr win::COLORREF kRed = win::RGB(255, 0, 0);
constexpr win::COLORREF kGreen = win::RGB(0, 255, 0);

// Asks the context, not the wrapper, so it shows which font is really in use.
std::string FaceOf(BitmapDevice& device) {
    char face[64] = {};
    win::GetTextFaceA(device.GetHandle(), sizeof face, face);
    return face;
}

TEST(DrawingDevice, AnExtentNeverSetIsEmpty) {
    BitmapDevice device(10, 10);
    // The bitmap is 10 by 10, yet the extent is empty: it is a value set apart from the bitmap's
    // size. After SetExtent the width is 45 - 5 = 40 and the height 30 - 10 = 20.
    EXPECT_EQ(device.Width(), 0);
    EXPECT_EQ(device.Height(), 0);
    device.SetExtent(5, 10, 45, 30);
    EXPECT_EQ(device.Width(), 40);
    EXPECT_EQ(device.Height(), 20);
    EXPECT_EQ(device.GetExtent().top, 10);
    EXPECT_EQ(device.Kind(), toolkit::KindMemoryDevice);
}

TEST(DrawingDevice, TwoPensThenNoneRestoreTheDevicesOwnPen) {
    BitmapDevice device(40, 40);
    Pen red(win::PS_SOLID, 1, kRed);
    Pen green(win::PS_SOLID, 1, kGreen);
    EXPECT_EQ(device.SelectPen(&red), nullptr);
    EXPECT_EQ(device.SelectPen(&green), &red);
    device.MoveTo(0, 5);
    device.LineTo(40, 5);
    EXPECT_EQ(device.Pixel(10, 5), kGreen);

    // Returns the green pen but does not go back to the red one: what was saved is the context's
    // object from before the first selection.
    EXPECT_EQ(device.SelectPen(nullptr), &green);
    device.MoveTo(0, 10);
    device.LineTo(40, 10);
    EXPECT_EQ(device.Pixel(10, 10), kBlack);  // the context's own black pen, not the first pen
    // Neither pen is selected any more, so both can go.
    const win::HPEN redHandle = red.GetHandle();
    EXPECT_TRUE(win::DeleteObject(redHandle));
    EXPECT_EQ(win::GetObjectType(redHandle), 0u);
}

TEST(DrawingDevice, NoneWithNothingSavedChangesNothingAndReturnsThePrevious) {
    BitmapDevice device(40, 40);
    EXPECT_EQ(device.SelectFont(nullptr), nullptr);
    Font font("Times New Roman");
    // Read before the selection, to have the context's own face name to compare with afterwards.
    const std::string own = FaceOf(device);
    const Font* previous = device.SelectFont(&font);
    EXPECT_EQ(previous, nullptr);
    EXPECT_NE(FaceOf(device), own);
    EXPECT_EQ(device.SelectFont(nullptr), &font);
    EXPECT_EQ(FaceOf(device), own);
    // The bracket is closed: a second none finds nothing saved.
    EXPECT_EQ(device.SelectFont(nullptr), nullptr);
    EXPECT_EQ(FaceOf(device), own);
}

TEST(DrawingDevice, ABracketedBrushFillsAndTheOwnBrushComesBack) {
    BitmapDevice device(40, 40);
    Brush red(kRed);
    // Nothing was selected before, so previous is null and passing it back below closes the
    // bracket.
    Brush* previous = device.SelectBrush(&red);
    device.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(device.Pixel(10, 10), kRed);
    EXPECT_EQ(device.Pixel(0, 0), kBlack);    // the outline in the own pen
    EXPECT_EQ(device.Pixel(20, 20), kWhite);  // the right and bottom edges are left out
    device.SelectBrush(previous);
    // Red at its centre would mean that the brush was still selected.
    device.Rectangle(20, 20, 40, 40);
    EXPECT_EQ(device.Pixel(30, 30), kWhite);  // the context's own white brush
}

TEST(DrawingDevice, ShapesAndTextReachTheContext) {
    BitmapDevice device(60, 60);
    // Polyline leaves the figure open, so the pixel checked lies on the first segment; Polygon
    // closes and fills it, which covers (5, 5).
    const std::array<win::POINT, 3> triangle{{{0, 0}, {30, 0}, {0, 30}}};
    EXPECT_TRUE(device.Polyline(triangle.data(), 3));
    EXPECT_EQ(device.Pixel(15, 0), kBlack);
    Brush black(kBlack);
    Brush* previous = device.SelectBrush(&black);
    EXPECT_TRUE(device.Ellipse(30, 30, 60, 60));
    EXPECT_TRUE(device.Polygon(triangle.data(), 3));
    device.SelectBrush(previous);
    EXPECT_EQ(device.Pixel(45, 45), kBlack);
    EXPECT_EQ(device.Pixel(5, 5), kBlack);
    EXPECT_GT(device.CharHeight(), 0);
    EXPECT_GT(device.AverageCharWidth(), 0);
    // The setters return the former setting, here the defaults of a new context.
    EXPECT_EQ(device.SetBackMode(win::TRANSPARENT), win::OPAQUE);
    EXPECT_EQ(device.SetTextAlign(win::TA_CENTER), win::TA_LEFT);
}

TEST(DrawingDevice, EmptyTextDrawsNothing) {
    BitmapDevice device(40, 20);
    device.SetBackColor(kRed);  // an opaque box would show red
    device.TextOut(0, 0, "");
    // A null pointer counts as empty text, just like "".
    device.TextOut(0, 0, nullptr);
    for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(device.Pixel(x, 5), kWhite) << x;
    }
    device.SetTextColor(kBlack);
    device.TextOut(0, 0, "W");
    bool inked = false;
    for (int y = 0; y < 20 && !inked; ++y) {
        for (int x = 0; x < 20 && !inked; ++x) {
            // Any pixel that is not white counts, the red background box included; the point is
            // that non-empty text does draw where empty text did not.
            inked = device.Pixel(x, y) != kWhite;
        }
    }
    EXPECT_TRUE(inked);
}

TEST(DrawingDevice, CopyAndStretchTakePixelsFromAnotherContext) {
    BitmapDevice source(4, 4);
    Brush red(kRed);
    const win::RECT all{0, 0, 4, 4};
    win::FillRect(source.GetHandle(), &all, red.GetHandle());
    BitmapDevice target(20, 20);
    // The arguments are the target position, the size, then the source position. A 2 by 2 copy
    // ends at pixel (1, 1), so (2, 2) is the first one outside.
    EXPECT_TRUE(target.CopyBits(0, 0, 2, 2, 0, 0, source.GetHandle()));
    EXPECT_EQ(target.Pixel(1, 1), kRed);
    EXPECT_EQ(target.Pixel(2, 2), kWhite);
    // Doubles the 4 by 4 source to 8 by 8 at 10, so pixel 17 is the last one covered and 18 stays
    // white.
    EXPECT_TRUE(target.StretchBits(10, 10, 8, 8, 0, 0, 4, 4, source.GetHandle()));
    EXPECT_EQ(target.Pixel(17, 17), kRed);
    EXPECT_EQ(target.Pixel(18, 18), kWhite);
}

}  // namespace
