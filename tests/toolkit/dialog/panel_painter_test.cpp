// Sunken panels and etched lines land exactly on their items' pixels.
#include <gtest/gtest.h>

#include "../drawing/bitmap_device.h"
#include "harness/message_log.h"
#include "harness/session.h"
#include "toolkit/dialog/panel_painter.h"

namespace {

using namespace win;

// Draws panels into a white bitmap with a face brush, a shadow pen and a highlight pen, then reads
// single pixels on and just outside the edges to pin down where the drawing ends. The fixture owns
// the three drawing objects and lends them to DrawPanel for each call. A separate test uses real
// windows to check how an item's screen rectangle is turned into the client coordinates that such
// a panel is drawn in.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Panels : public testing::Test {
  protected:
    Panels()
        : face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE))),
          shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))),
          highlight(CreatePen(PS_SOLID, 1, RGB(250, 250, 250))) {}
    // Deletes whatever handles the members hold at the end, so a test that deletes them itself
    // must put new ones in their place.
    ~Panels() override {
        DeleteObject(face);
        DeleteObject(shadow);
        DeleteObject(highlight);
    }

    // Draws the panel, then lifts the clip it leaves so that every pixel can be read.
    void Draw(const RECT& panel, const RECT& paint) {
        toolkit::DrawPanel(device.GetHandle(), panel, paint, {face, shadow, highlight});
        // GetPixel gives CLR_INVALID outside the clip region, so checks beyond the paint rectangle
        // would fail without this.
        SelectClipRgn(device.GetHandle(), nullptr);
    }

    COLORREF Face() const { return GetSysColor(COLOR_BTNFACE); }
    COLORREF Shadow() const { return GetSysColor(COLOR_BTNSHADOW); }
    static constexpr COLORREF kLight = RGB(250, 250, 250);

    toolkit_test::BitmapDevice device{200, 120};
    HBRUSH face;
    HPEN shadow;
    HPEN highlight;
};

TEST_F(Panels, ATallItemBecomesASunkenPanelOnItsOwnPixels) {
    // Right and bottom are exclusive: the last column is 109 and the last row 39. The top right
    // and bottom left corners, where a dark and a light edge meet, come out light.
    const RECT panel{10, 10, 110, 40};
    const RECT everything{0, 0, 200, 120};
    Draw(panel, everything);
    EXPECT_EQ(device.Pixel(10, 10), Shadow());  // top left corner
    EXPECT_EQ(device.Pixel(50, 10), Shadow());  // top edge
    EXPECT_EQ(device.Pixel(10, 25), Shadow());  // left edge
    EXPECT_EQ(device.Pixel(109, 25), kLight);   // right edge
    EXPECT_EQ(device.Pixel(109, 10), kLight);
    EXPECT_EQ(device.Pixel(50, 39), kLight);  // bottom edge
    EXPECT_EQ(device.Pixel(10, 39), kLight);
    EXPECT_EQ(device.Pixel(50, 25), Face());  // inside
    EXPECT_EQ(device.Pixel(9, 25), kWhite);   // nothing outside the item
    EXPECT_EQ(device.Pixel(110, 25), kWhite);
    EXPECT_EQ(device.Pixel(50, 40), kWhite);
    EXPECT_EQ(device.Pixel(50, 9), kWhite);
}

TEST_F(Panels, AnItemAtMostThreePixelsHighIsAnEtchedLineAlongItsBottom) {
    // Two rows high, so the shadow falls on row 50 and the highlight on row 51, that is bottom - 2
    // and bottom - 1. The three-row item below follows the same rule with rows 61 and 62, leaving
    // row 60 untouched.
    const RECT line{10, 50, 110, 52};
    const RECT everything{0, 0, 200, 120};
    Draw(line, everything);
    EXPECT_EQ(device.Pixel(10, 50), Shadow());
    EXPECT_EQ(device.Pixel(109, 50), Shadow());
    EXPECT_EQ(device.Pixel(10, 51), kLight);
    EXPECT_EQ(device.Pixel(109, 51), kLight);
    EXPECT_EQ(device.Pixel(110, 50), kWhite);
    EXPECT_EQ(device.Pixel(50, 52), kWhite);
    EXPECT_EQ(device.Pixel(50, 49), kWhite);
    const RECT three{10, 60, 110, 63};
    Draw(three, everything);
    EXPECT_EQ(device.Pixel(50, 61), Shadow());
    EXPECT_EQ(device.Pixel(50, 62), kLight);
    EXPECT_EQ(device.Pixel(50, 60), kWhite);  // no outline at the top of a line
}

TEST_F(Panels, OnlyThePartInsideThePaintRectangleIsDrawnAndTheObjectsComeBack) {
    const HDC dc = device.GetHandle();
    // Selecting returns the object selected before, the one way used here to learn the context's
    // own pen; the next line puts it back.
    const HGDIOBJ ownPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, ownPen);
    const RECT panel{10, 10, 110, 40};
    // Ends at x = 60, so x = 70 stays white although it lies inside the panel.
    const RECT paint{0, 0, 60, 120};
    Draw(panel, paint);
    EXPECT_EQ(device.Pixel(50, 25), Face());
    EXPECT_EQ(device.Pixel(70, 25), kWhite);
    EXPECT_EQ(device.Pixel(109, 25), kWhite);
    // The context's own pen and brush are selected again: the panel's can be deleted.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), ownPen);
    SelectObject(dc, ownPen);
    // GDI does not delete a pen or brush that is still selected into a context, so success shows
    // that DrawPanel let go of all three.
    EXPECT_TRUE(DeleteObject(shadow));
    EXPECT_TRUE(DeleteObject(highlight));
    EXPECT_TRUE(DeleteObject(face));
    // New objects for the destructor to delete, since the old handles are gone.
    shadow = CreatePen(PS_SOLID, 1, 0);
    highlight = CreatePen(PS_SOLID, 1, 0);
    face = CreateSolidBrush(0);
}

TEST(PanelRectangle, AnItemsScreenRectangleBecomesItsPlaceInTheDialogsClientArea) {
    harness::Session session;
    const HWND dialog =
        harness::MakeLogWindow("Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                               {100, 80, 400, 300}, nullptr, 0, WS_EX_DLGMODALFRAME);
    const HWND item =
        harness::MakeLogWindow("", WS_CHILD | WS_VISIBLE, {20, 30, 120, 50}, dialog, 1000);
    RECT dialogWindow{};
    RECT itemWindow{};
    GetWindowRect(dialog, &dialogWindow);
    GetWindowRect(item, &itemWindow);
    const RECT panel = toolkit::PanelRectangle(dialogWindow, itemWindow);
    const RECT expected{20, 30, 120, 50};
    EXPECT_TRUE(EqualRect(&panel, &expected))
        << panel.left << "," << panel.top << "," << panel.right << "," << panel.bottom;
}

}  // namespace
