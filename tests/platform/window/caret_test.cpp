// The caret: shown by inverting its block, blinking on the platform clock, taken off for every
// paint of its window and put back after, nested hiding, moving and destroying.
#include <gtest/gtest.h>

#include "harness/message_log.h"
#include "harness/session.h"

namespace {

using namespace win;
using harness::Session;

// Watches single pixels of a small white window to tell whether the caret is drawn: inverting
// white gives black, and inverting again brings white back. The fixture paints the window, then
// creates a caret 2 wide and 10 high at (5, 5), which stays hidden until a test shows it. Blinking
// follows the session's clock, so time passes only as a test runs it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class Caret : public testing::Test {
  protected:
    void SetUp() override {
        harness::ClearLog();
        window = harness::MakeLogWindow("Caret", WS_POPUP | WS_VISIBLE, {0, 0, 100, 60});
        // The background must be painted before the caret exists, or there is no known white to
        // invert.
        session.Pump();
        ASSERT_TRUE(CreateCaret(window, nullptr, 2, 10));
        SetCaretPos(5, 5);
    }
    void TearDown() override {
        DestroyCaret();
        harness::ClearLog();
    }
    COLORREF At(int x, int y) const { return Session::PixelAt(window, POINT{x, y}); }

    Session session;
    HWND window = nullptr;
};

TEST_F(Caret, ItStartsHiddenThenBlinksWhileShown) {
    EXPECT_EQ(At(5, 5), kWhite);
    ASSERT_TRUE(ShowCaret(window));
    EXPECT_EQ(At(5, 5), kBlack);
    EXPECT_EQ(At(6, 14), kBlack);
    // The caret covers x 5 to 6 and y 5 to 14, so 7 and 15 are the first pixels outside it.
    EXPECT_EQ(At(7, 5), kWhite);
    EXPECT_EQ(At(5, 15), kWhite);
    const UINT blink = GetCaretBlinkTime();
    session.RunFor(blink);
    EXPECT_EQ(At(5, 5), kWhite);
    session.RunFor(blink);
    EXPECT_EQ(At(5, 5), kBlack);
}

TEST_F(Caret, APaintOfItsWindowNeverLeavesItHalfDrawn) {
    ShowCaret(window);
    for (int paint = 0; paint < 3; ++paint) {
        InvalidateRect(window, nullptr, TRUE);
        session.Pump();
        EXPECT_EQ(At(5, 5), kBlack);
    }
    // A context of the window's own draws under the caret, which comes back on top.
    const HDC dc = GetDC(window);
    // The caret stays off for as long as the context is held, so the fill can't overwrite it.
    EXPECT_EQ(At(5, 5), kWhite);
    const RECT spot{0, 0, 20, 20};
    FillRect(dc, &spot, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
    // Back on top of the black fill, the inverted block now shows white.
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(At(15, 15), kBlack);
}

TEST_F(Caret, HidingNestsMovingRestoresTheOldPlaceAndDestroyingTakesItAway) {
    ShowCaret(window);
    HideCaret(window);
    // Null stands for whichever window has the caret, so this is a second hide and two shows are
    // needed.
    HideCaret(nullptr);
    EXPECT_EQ(At(5, 5), kWhite);
    ShowCaret(window);
    EXPECT_EQ(At(5, 5), kWhite);
    ShowCaret(window);
    EXPECT_EQ(At(5, 5), kBlack);
    EXPECT_FALSE(ShowCaret(window));  // already shown
    SetCaretPos(40, 30);
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(At(40, 30), kBlack);
    POINT where{};
    EXPECT_TRUE(GetCaretPos(&where));
    EXPECT_EQ(where.x, 40);
    EXPECT_EQ(where.y, 30);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_EQ(At(40, 30), kWhite);
    EXPECT_FALSE(GetCaretPos(&where));
    EXPECT_FALSE(ShowCaret(window));
    EXPECT_FALSE(DestroyCaret());
}

TEST_F(Caret, ACaretWhoseWindowWentIsGoneWithIt) {
    ShowCaret(window);
    DestroyWindow(window);
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(ShowCaret(nullptr));
    // Long enough for blinks to fall due with no window left to draw on.
    session.RunFor(2000);
    const HWND other = harness::MakeLogWindow("Other", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    session.Pump();
    // A width of zero still gives a caret one pixel wide.
    EXPECT_TRUE(CreateCaret(other, nullptr, 0, 5));
    EXPECT_TRUE(ShowCaret(other));
    EXPECT_EQ(Session::PixelAt(other, POINT{0, 0}), kBlack);
    EXPECT_EQ(Session::PixelAt(other, POINT{1, 0}), kWhite);
}

}  // namespace
