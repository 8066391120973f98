// Centring a window over another, never at negative coordinates.
#include <gtest/gtest.h>

#include "harness/message_log.h"
#include "harness/session.h"
#include "toolkit/drawing/center_window.h"

namespace {

using namespace win;

struct CentreCase {
    RECT over;
    RECT window;
    POINT expected;
};

TEST(CenterWindow, PlacesCentredKeepsTheSizeAndNeverGoesNegative) {
    harness::Session session;
    const CentreCase cases[] = {
        {{100, 100, 500, 400}, {0, 0, 200, 100}, {200, 200}},
        {{100, 100, 501, 401}, {0, 0, 200, 100}, {200, 200}},   // halves truncate
        {{0, 0, 100, 100}, {300, 300, 700, 500}, {0, 0}},       // larger, at the left edge
        {{-50, -40, 50, 60}, {0, 0, 60, 60}, {0, 0}},           // over lies partly off screen
        {{900, 600, 1000, 700}, {0, 0, 300, 300}, {800, 500}},  // no clamp at the right
    };
    for (const CentreCase& c : cases) {
        const HWND over = harness::MakeLogWindow("Over", WS_POPUP, c.over);
        const HWND window = harness::MakeLogWindow("Centred", WS_POPUP, c.window);
        toolkit::CenterWindow(over, window);
        RECT placed{};
        GetWindowRect(window, &placed);
        EXPECT_EQ(placed.left, c.expected.x);
        EXPECT_EQ(placed.top, c.expected.y);
        EXPECT_EQ(placed.right - placed.left, c.window.right - c.window.left);
        EXPECT_EQ(placed.bottom - placed.top, c.window.bottom - c.window.top);
        DestroyWindow(window);
        DestroyWindow(over);
    }
}

}  // namespace
