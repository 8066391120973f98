// Scroll-bar controls: range and position through the scroll calls, and what the mouse and the
// keys make the bar tell its parent.
#include <algorithm>
#include <vector>

#include "control_fixture.h"

namespace controls_test {

namespace {

using harness::Session;
using Codes = std::vector<std::pair<WORD, WORD>>;

class ScrollBarTest : public ControlTest {
  protected:
    // A vertical bar 16 x 100: arrows of 16, a track of 68, a thumb of 16.
    HWND MakeBar(DWORD style = SBS_VERT) {
        const HWND bar = Make("ScrollBar", "", style, {10, 10, 26, 110}, 5);
        SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
        Pump();
        Clear();
        return bar;
    }
    std::size_t CountOf(WORD code) const {
        const Codes codes = ScrollCodes();
        return static_cast<std::size_t>(std::count_if(
            codes.begin(), codes.end(), [code](const auto& entry) { return entry.first == code; }));
    }
};

TEST_F(ScrollBarTest, RangeAndPositionGoThroughTheScrollCallsAndStayInRange) {
    const HWND bar = MakeBar();
    int low = -1;
    int high = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 95, TRUE), 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 150, TRUE), 95);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
    SetScrollRange(bar, SB_CTL, 10, 50, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
    SCROLLINFO info{sizeof info, SIF_PAGE | SIF_POS, 0, 0, 11, 45, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 40);  // the last page starts at 40
    info = SCROLLINFO{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
    EXPECT_EQ(info.nMin, 10);
    EXPECT_EQ(info.nMax, 50);
    EXPECT_EQ(info.nPage, 11u);
    EXPECT_EQ(info.nPos, 40);
    // Only scroll-bar controls have scroll bars here.
    EXPECT_FALSE(GetScrollRange(parent, SB_VERT, &low, &high));
    EXPECT_EQ(SetScrollPos(parent, SB_VERT, 5, TRUE), 0);
}

TEST_F(ScrollBarTest, AnArrowRepeatsWhileHeldAndEndsWithEndScroll) {
    const HWND bar = MakeBar();
    Session::PressMouse(bar, POINT{8, 5});
    Pump();
    EXPECT_EQ(ScrollCodes(), (Codes{{SB_LINEUP, 0}}));
    // The first repeat after 400 ms, then one every 50 ms.
    session.RunFor(399);
    EXPECT_EQ(CountOf(SB_LINEUP), 1u);
    session.RunFor(160);  // at 400, 450, 500 and 550 ms
    EXPECT_EQ(CountOf(SB_LINEUP), 5u);
    Session::ReleaseMouse(bar, POINT{8, 5});
    Pump();
    EXPECT_EQ(ScrollCodes().back(), (std::pair<WORD, WORD>{SB_ENDSCROLL, 0}));
    session.RunFor(500);
    EXPECT_EQ(CountOf(SB_LINEUP), 5u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, TheTrackPagesAndTheThumbIsDragged) {
    const HWND bar = MakeBar();
    harness::Answer(parent, WM_VSCROLL, [&](HWND, WPARAM wParam, LPARAM) {
        // The parent moves the thumb, as a dialog does.
        if (LOWORD(wParam) == SB_THUMBPOSITION) {
            SetScrollPos(bar, SB_CTL, HIWORD(wParam), TRUE);
        }
        return LRESULT{0};
    });
    Session::Click(bar, POINT{8, 60});
    Pump();
    EXPECT_EQ(ScrollCodes(), (Codes{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    Clear();
    // The thumb starts at y 16; 26 of its 52 pixels of room is half the range.
    Session::PressMouse(bar, POINT{8, 20});
    Pump();
    Session::MoveMouse(bar, POINT{8, 33});
    Pump();
    Session::MoveMouse(bar, POINT{8, 46});
    Pump();
    Session::ReleaseMouse(bar, POINT{8, 46});
    Pump();
    EXPECT_EQ(
        ScrollCodes(),
        (Codes{
            {SB_THUMBTRACK, 25}, {SB_THUMBTRACK, 50}, {SB_THUMBPOSITION, 50}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
}

TEST_F(ScrollBarTest, KeysSendTheirCodes) {
    const HWND bar = MakeBar(SBS_HORZ | WS_TABSTOP);
    SetFocus(bar);
    Pump();
    const struct {
        int key;
        WORD code;
    } cases[] = {{VK_LEFT, SB_LINEUP},   {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                 {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    for (const auto& test : cases) {
        Clear();
        Session::TypeKey(test.key);
        Pump();
        EXPECT_EQ(ScrollCodes(), (Codes{{test.code, 0}, {SB_ENDSCROLL, 0}})) << test.key;
        EXPECT_EQ(harness::CodesAmong(parent, {WM_VSCROLL}).size(), 0u);
    }
}

}  // namespace

}  // namespace controls_test
