// USERBTN's DrawBitmap, called through the linked library as the toolkit's dialogs call it: the
// button in the state its DRAWITEMSTRUCT describes, with the control's own text and id, drawn
// as the button face draws that state, the four corners in the dialog's background brush.
#include <gtest/gtest.h>

#include "extlib/userbtn/button_face.h"
#include "harness/message_log.h"
#include "harness/session.h"
#include "userbtn/draw_bitmap.h"
#include "win/gdi.h"
#include "win/user.h"

namespace {

using namespace win;

constexpr int kWidth = 64;
constexpr int kHeight = 30;
constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory DC with its own bitmap, released in the same order as it must be: deselect, delete the
// bitmap, delete the DC.
class Picture {
  public:
    Picture()
        : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(kWidth, kHeight, 1, 32, nullptr)) {
        original = SelectObject(dc, bitmap);
    }
    ~Picture() {
        SelectObject(dc, original);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Copying is ruled out because two copies would delete the same DC and bitmap.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    HDC dc;

  private:
    HBITMAP bitmap;
    HGDIOBJ original = nullptr;
};

// Supplies a real owner-drawn button, with id 7 and the caption "No", for the drawing call to
// refer to.
class DrawBitmapTest : public testing::Test {
  protected:
    DrawBitmapTest()
        : parent(harness::MakeLogWindow("Buttons", WS_POPUP | WS_VISIBLE, {0, 0, 200, 100})),
          button(CreateWindowExA(0, "button", "No", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5,
                                 kWidth, kHeight, parent, reinterpret_cast<HMENU>(7), nullptr,
                                 nullptr)),
          red(CreateSolidBrush(kRed)) {}
    ~DrawBitmapTest() override {
        DeleteObject(red);
        // Destroying the parent takes the child button with it, so the button needs no call of its
        // own.
        DestroyWindow(parent);
        // The log and its answers are shared by the whole process, so messages from these windows
        // would otherwise still be there for the next test.
        harness::ClearLog();
    }

    // Describes a full redraw of the button. The id and window match the real control; the tests
    // vary the state, and in places the DC or control type.
    DRAWITEMSTRUCT Item(HDC dc, UINT state) const {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = 7;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button;
        item.hDC = dc;
        item.rcItem = {0, 0, kWidth, kHeight};
        return item;
    }

    // Declared before the windows so that it is constructed first and destroyed last; the windows
    // live entirely within the session.
    harness::Session session;
    HWND parent;
    HWND button;
    HBRUSH red;
};

TEST_F(DrawBitmapTest, EveryStateIsTheButtonFaceOfThatStateWithTheCornersInTheBackground) {
    struct Case {
        UINT itemState;
        userbtn::ButtonState face;
    };
    // Selected and focused combine into one face, while disabled and grayed are two flags for the
    // same disabled face.
    const Case cases[] = {
        {0, {}},
        {ODS_SELECTED, {.pressed = true}},
        {ODS_FOCUS, {.focused = true}},
        {ODS_SELECTED | ODS_FOCUS, {.pressed = true, .focused = true}},
        {ODS_DISABLED, {.disabled = true}},
        {ODS_GRAYED, {.disabled = true}},
    };
    // Two fresh pictures per state: one drawn by DrawBitmap from the item, the other by
    // DrawButtonFace directly, and then compared pixel by pixel.
    for (const Case& test : cases) {
        Picture drawn;
        Picture expected;
        const DRAWITEMSTRUCT item = Item(drawn.dc, test.itemState);
        EXPECT_TRUE(DrawBitmap(red, &item));
        userbtn::ButtonFace face;
        face.dc = expected.dc;
        face.rect = item.rcItem;
        // The id and text must repeat those given to the button in the fixture, or the reference
        // picture would show a different face.
        face.id = 7;
        face.text = "No";
        face.state = test.face;
        userbtn::DrawButtonFace(face);
        // Differences are counted and checked once, so a wrong state gives one failure and not one
        // for every pixel.
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Of the 64 x 30 = 1920 pixels, the four corners must have the colour of the brush
                // passed in; the other 1916 must equal the plain face.
                const bool corner = (x == 0 || x == kWidth - 1) && (y == 0 || y == kHeight - 1);
                if (corner) {
                    EXPECT_EQ(drawn.At(x, y), kRed) << test.itemState;
                } else {
                    differing += drawn.At(x, y) != expected.At(x, y) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "state " << test.itemState;
    }
}

TEST_F(DrawBitmapTest, TheTextIsTheControlsOwn) {
    Picture withNo;
    Picture withOther;
    DRAWITEMSTRUCT item = Item(withNo.dc, 0);
    DrawBitmap(red, &item);
    // Between the two calls just the caption and the target DC change, so the differing pixels
    // come from the text read from the window.
    SetWindowTextA(button, "Nope");
    item.hDC = withOther.dc;
    DrawBitmap(red, &item);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += withNo.At(x, y) != withOther.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 5);
}

TEST_F(DrawBitmapTest, OnlyButtonsAreDrawn) {
    Picture picture;
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(picture.dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DRAWITEMSTRUCT item = Item(picture.dc, 0);
    // The window is still a button; it is the control type in the item that makes the call refuse.
    item.CtlType = ODT_LISTBOX;
    EXPECT_FALSE(DrawBitmap(red, &item));
    EXPECT_FALSE(DrawBitmap(red, nullptr));
    EXPECT_EQ(picture.At(kWidth / 2, kHeight / 2), RGB(255, 255, 255));
    // The corner is checked too, because a refused item must not even get the background brush
    // there.
    EXPECT_EQ(picture.At(0, 0), RGB(255, 255, 255));
}

}  // namespace
