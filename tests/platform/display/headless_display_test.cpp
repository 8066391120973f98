/*
 * Checks two things the headless display records while a test runs: the type of each beep, and the
 * rectangles a window hands over at a presentation. Each test acts through ordinary win calls and
 * then reads the result from Headless(), so the beep test clears the earlier record first.
 */
#include <gtest/gtest.h>

#include "display/headless_display.h"
#include "harness/session.h"
#include "win/user.h"

namespace {

using win::display::Headless;

TEST(HeadlessDisplay, RecordsEachBeepWithItsType) {
    Headless().ForgetBells();
    EXPECT_EQ(win::MessageBeep(win::MB_OK), win::TRUE);
    EXPECT_EQ(win::MessageBeep(win::MB_ICONQUESTION), win::TRUE);
    EXPECT_EQ(Headless().Bells(), (std::vector<win::UINT>{win::MB_OK, win::MB_ICONQUESTION}));
}

// What would reach the screen: the parts painted since the last presentation, of the windows
// that show; a hidden window keeps what it painted until it is shown.
TEST(HeadlessDisplay, PresentsThePaintedPartsOfShownWindowsOnly) {
    harness::Session session;
    const win::HWND window = win::CreateWindowExA(0, "STATIC", "", win::WS_POPUP, 0, 0, 200, 100,
                                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    auto paint = [&] {
        const win::HDC dc = win::GetDC(window);
        const win::RECT spot{20, 30, 50, 40};
        win::FillRect(dc, &spot,
                      reinterpret_cast<win::HBRUSH>(win::GetStockObject(win::GRAY_BRUSH)));
        win::ReleaseDC(window, dc);
    };
    // Presents, then returns what that one presentation took from this window, so each call to the
    // lambda starts a new presentation.
    auto presented = [&] {
        Headless().Present();
        return Headless().Windows().at(window).presented;
    };
    paint();
    EXPECT_TRUE(presented().empty()) << "hidden";

    win::ShowWindow(window, win::SW_SHOW);
    session.Pump();
    const std::vector<win::RECT> shown = presented();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].right - shown[0].left, 200) << "all of it, as it came on the screen";
    // A presentation uses up the painted parts, so a second one with no drawing in between is
    // empty.
    EXPECT_TRUE(presented().empty()) << "nothing painted since";

    // Painting the same 30 by 10 spot twice must give one rectangle, not two.
    paint();
    paint();
    const std::vector<win::RECT> twice = presented();
    ASSERT_EQ(twice.size(), 1U);
    EXPECT_EQ(twice[0].left, 20);
    EXPECT_EQ(twice[0].top, 30);
    EXPECT_EQ(twice[0].right, 50);
    EXPECT_EQ(twice[0].bottom, 40);
    win::DestroyWindow(window);
}

}  // namespace
