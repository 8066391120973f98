// The statistics window in the whole monitor, in-process on the headless display: Special opens
// one window that the history refreshes every 15 steps, a beam trip counts as a dropout, Exit
// deletes it, and ending the program deletes the one still open.
#include <string>

#include "loopback_sender.h"
#include "monitor_program_fixture.h"
#include "sample_datagrams.h"
#include "window/window_tree.h"

namespace quorvel {
namespace {

using harness::Session;
using testing::LoopbackSender;

class StatisticsProgramTest : public MonitorProgramTest {};

constexpr char kStatisticsCaption[] = "Beam Availability Statistics";

// A data datagram at a time of 26 Oct 1995 with the Inj1 current given and the others on.
std::string BeamDatagram(const std::string& time, const std::string& inj1) {
    return testing::Datagram({{0, "D001Tue 26.Oct.1995 " + time},
                              {1, "Inj2 beam = 1480 uA"},
                              {2, "IP2 beam = 97 uA"},
                              {3, "NA beam = 19 uA"},
                              {4, "HE beam = 1420 uA"},
                              {5, "Inj1 beam = " + inj1 + " uA"}},
                             8);
}

int CountTopLevels(const std::string& caption) {
    int count = 0;
    for (const win::HWND window : win::window::Tree().TopLevels()) {
        count += Session::TextOf(window) == caption ? 1 : 0;
    }
    return count;
}

std::string StatisticsField(int id) {
    return Session::TextOf(Session::FindChild(Session::FindTopLevel(kStatisticsCaption), id));
}

win::POINT PlaceOf(win::HWND window) {
    win::RECT rect{};
    win::GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

TEST_F(StatisticsProgramTest, SpecialOpensOneStatisticsWindowThatTheHistoryRefreshesEvery15Steps) {
    const std::vector<win::HGDIOBJ> bitmaps = Session::LiveBitmaps();
    TestPort port;
    port.Release();
    const LoopbackSender sender;
    win::HWND statistics = nullptr;
    // Before any datagram the clock reads 0: the first tick takes one step, the others none.
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel")
        .Wait(1500)
        .Then([] { PressButton(kPanelCaption, 206); })
        .WaitUntil([] { return Shown(kStatisticsCaption); }, 2000, "the statistics")
        .Then([&] {
            statistics = Session::FindTopLevel(kStatisticsCaption);
            EXPECT_EQ(StatisticsField(3000), "0 00:00:01");
            EXPECT_EQ(StatisticsField(3010), "  0.0") << "one step, without beam";
            EXPECT_EQ(StatisticsField(3020), "0");
            // Moved aside, it stays where it is when Special is pressed again.
            win::SetWindowPos(statistics, nullptr, 300, 310, 0, 0,
                              win::SWP_NOSIZE | win::SWP_NOZORDER);
            PressButton(kPanelCaption, 206);
        })
        .Wait(1500)
        .Then([&] {
            EXPECT_EQ(CountTopLevels(kStatisticsCaption), 1);
            EXPECT_EQ(Session::FindTopLevel(kStatisticsCaption), statistics);
            EXPECT_EQ(PlaceOf(statistics).x, 300);
            EXPECT_EQ(PlaceOf(statistics).y, 310);
            // 29730 steps catch up to 08:15:30; the last refresh is at the last multiple of 15.
            sender.Send(port.number, BeamDatagram("08:15:30", "101"));
        })
        .WaitUntil([] { return StatisticsField(3002) == "08:15:30"; }, 3000, "the catch-up")
        .Then([] {
            EXPECT_EQ(StatisticsField(3000), "0 08:15:30") << "uptime 29731, shown at 29730";
            EXPECT_EQ(StatisticsField(3001), "Tue 26.Oct.1995");
            EXPECT_EQ(StatisticsField(3010), "100.0");
            EXPECT_EQ(StatisticsField(3020), "0");
        })
        .Then([&] { sender.Send(port.number, BeamDatagram("08:15:45", "0")); })
        .WaitUntil([] { return StatisticsField(3002) == "08:15:45"; }, 3000, "the beam trip")
        .Then([] {
            EXPECT_EQ(StatisticsField(3020), "1") << "Inj1 dropped out";
            EXPECT_EQ(StatisticsField(3021), "0");
            EXPECT_EQ(StatisticsField(3010), " 99.9") << "16 of 29745 seconds without beam";
            // Exit deletes it; Special opens a new one.
            PressButton(kStatisticsCaption, 1);
        })
        .WaitUntil([] { return CountTopLevels(kStatisticsCaption) == 0; }, 2000, "its Exit")
        .Then([] { PressButton(kPanelCaption, 206); })
        .WaitUntil([] { return Shown(kStatisticsCaption); }, 2000, "the statistics again")
        .Then([] {
            EXPECT_EQ(StatisticsField(3020), "1");
            // The panel's Exit, clicked: the new window has the keyboard.
            PressButton(kPanelCaption, 201);
        })
        .WaitUntil([] { return Shown("Quorvel"); }, 2000, "the quit question")
        .Then([] { PressButton("Quorvel", 6); })
        .Wait(5000);
    // Ending the program with the window open deletes it with the status dialog.
    EXPECT_EQ(Run(port.Text()), 0);
    EXPECT_EQ(CountTopLevels(kStatisticsCaption), 0);
    EXPECT_EQ(Session::LiveBitmaps(), bitmaps) << "the dialogs' background freed with the last";
}

}  // namespace
}  // namespace quorvel
