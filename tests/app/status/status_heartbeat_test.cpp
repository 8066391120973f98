/*
 * Runs StatusHeartbeat::Tick against a manual clock, a recorded panel and a log in a temporary
 * folder. A tick gets a datagram or null, plus the connected flag. Unconnected, it takes the time
 * from the computer's clock; connected, time moves only with a datagram's own time. The tests then
 * read the effects from the log, the panel, the history rings and the observer's count. The clock
 * is selected globally, so the fixture selects it before the first tick and deselects it at the
 * end.
 */
#include "status/status_heartbeat.h"

#include <gtest/gtest.h>

#include <string>

#include "clock/manual_clock.h"
#include "display/headless_display.h"
#include "log_title.h"
#include "recorded_panel.h"
#include "sample_datagrams.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

// The log starts with this title. Entries() cuts off its length, so expectations hold only what
// was logged after CreateLog.
const std::string kTitle = testing::LogTitle();

class CountingObserver final : public HistoryObserver {
  public:
    void RefreshPlots(SpanSet) override {}
    void RefreshStatistics() override {}
    void UpdateMeters() override { ++meterUpdates; }

    int meterUpdates = 0;
};

// Members are built in declaration order: the folder and panel must precede the heartbeat, whose
// constructor takes the panel and a path inside the folder.
class StatusHeartbeatTest : public ::testing::Test {
  protected:
    StatusHeartbeatTest() : heartbeat(panel, folder.File("Quorvel.Txt")) {
        win::clock::SelectClock(&clock);
        win::display::Headless().ForgetBells();
        heartbeat.CreateLog();
    }
    // The selected clock is a member of this fixture, so the global selection has to be dropped
    // before the member is destroyed.
    ~StatusHeartbeatTest() override { win::clock::SelectClock(nullptr); }

    std::string Entries() const {
        return testing::ReadFileBytes(heartbeat.Log().Path()).substr(kTitle.size());
    }
    // lastSlot is the index of the slot written last in the six-minute ring, so this reads the
    // current recorded for the latest second.
    std::int32_t NewestSample(int channel) const {
        const HistoryRing& ring = heartbeat.History().Rings().ring[kSpanSixMinutes];
        return ring.samples[channel][ring.lastSlot];
    }

    testing::TempFolder folder;
    win::clock::ManualClock clock{1995, 10, 25, 12, 0, 8};
    testing::RecordedPanel panel;
    StatusHeartbeat heartbeat;
    CountingObserver observer;
};

// Each tick of the unconnected mode reads the computer's clock one second on; the notices and the
// dropped currents follow the second of the tick before.
TEST_F(StatusHeartbeatTest, UnconnectedTicksFeedOnTheComputersClockTimedByThePreviousSecond) {
    struct Tick {
        int localSecond;    // of 12:00:ss
        bool logged;        // "(empty)" and "Not connected to Varex." were written
        const char* line7;  // the panel's line 7 afterwards
        std::int32_t inj2;  // the current recorded for the tick's second
    };
    // A row's outcome depends on the row before it. The tick at :15 follows :12 and logs nothing,
    // while the tick at :16 follows :15 and logs "(empty)". The tick at :11 follows :10, so it
    // logs both notices and records a current of 0.
    const Tick ticks[] = {
        {8, true, "Not connected to Varex.", 0},  // the first tick follows second 0
        {9, false, "Not connected to Varex.", 1600},
        {10, false, "Not connected to Varex.", 1600},
        {11, true, "Not connected to Varex.", 0},  // after 12:00:10
        {12, false, "Not connected to Varex.", 1600},
        {15, false, "Not connected to Varex.", 1600},
        {16, true, "", 1600},  // after 12:00:15: "(empty)" alone, and line 7 blank
    };
    // Grows with the ticks because the log is only appended to; a tick without notices must leave
    // it exactly as it was.
    std::string expected;
    for (const Tick& tick : ticks) {
        clock.SetLocalTime(1995, 10, 25, 12, 0, tick.localSecond);
        const std::string before = Entries();
        heartbeat.Tick(nullptr, false, observer);
        char stamp[40];
        std::snprintf(stamp, sizeof stamp, "Wed 25.Oct.1995  12:00:%02d\r\n", tick.localSecond);
        if (tick.logged) {
            expected += std::string(stamp) + "(empty)\r\n\r\n";
            if (tick.line7[0] != '\0') {
                expected += std::string(stamp) + "Not connected to Varex.\r\n\r\n";
            }
        }
        EXPECT_EQ(Entries(), expected) << "tick at 12:00:" << tick.localSecond;
        EXPECT_EQ(panel.Text(StatusLineField(7)), tick.line7) << tick.localSecond;
        EXPECT_EQ(NewestSample(kInj2), tick.inj2) << tick.localSecond;
        // Noon is second 43200 of the day, so the tick at 12:00:15 must give 43215.
        EXPECT_EQ(heartbeat.History().Clock().secondOfDay, 43200 + tick.localSecond);
    }
    EXPECT_STREQ(heartbeat.State().timeText, "12:00:16");
    EXPECT_EQ(panel.Text(kPanelDate), "Wed 25.Oct.1995");
    // A newly made panel still holds its initial texts, so equality shows that the 1600 in the
    // history never reached this field.
    EXPECT_EQ(panel.Text(kPanelInj2Current), testing::RecordedPanel().Text(kPanelInj2Current))
        << "the value fields keep what they showed";
    // The first tick counts as one second. The later ones add the distance from the tick before,
    // such as 3 from :12 to :15, which makes 9.
    EXPECT_EQ(heartbeat.History().Counters().uptimeSeconds, 1 + 1 + 1 + 1 + 1 + 3 + 1);
    EXPECT_EQ(observer.meterUpdates, 7);
}

TEST_F(StatusHeartbeatTest, AConnectedTickWithoutADatagramChangesNothingButTheMeters) {
    heartbeat.Tick(testing::DataDatagram().c_str(), true, observer);
    const int uptime = heartbeat.History().Counters().uptimeSeconds;
    const std::string entries = Entries();
    // The first tick's datagram wrote to the panel; forgetting those writes leaves only what the
    // three empty ticks might add.
    panel.ForgetWrites();
    for (int tick = 0; tick < 3; ++tick) {
        clock.Advance(985);
        heartbeat.Tick(nullptr, true, observer);
    }
    EXPECT_TRUE(panel.Writes().empty());
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(heartbeat.History().Counters().uptimeSeconds, uptime) << "the clock stands still";
    // One update from the tick with the datagram and three from the ticks without one.
    EXPECT_EQ(observer.meterUpdates, 4);
}

TEST_F(StatusHeartbeatTest, ADatagramsTimeTakesTheStepsThatPassedWithItsCurrents) {
    heartbeat.Tick(testing::DataDatagram("1480").c_str(), true, observer);  // 08:15:30
    EXPECT_EQ(heartbeat.History().Counters().uptimeSeconds, 1);
    EXPECT_EQ(NewestSample(kInj2), 1480);
    std::string later = testing::DataDatagram("1300");
    // Moves the datagram's time on by four seconds. If the sample no longer held 08:15:30, find
    // would return npos and replace would throw.
    later.replace(later.find("08:15:30"), 8, "08:15:34");
    heartbeat.Tick(later.c_str(), true, observer);
    EXPECT_EQ(heartbeat.History().Counters().uptimeSeconds, 5);
    const HistoryRing& ring = heartbeat.History().Rings().ring[kSpanSixMinutes];
    // The four seconds from :31 to :34 each get the new current, 1300. Adding kRingSlots before
    // the remainder keeps the index from going negative when the steps wrap past slot 0: slot 1
    // less 3 gives -2, which becomes kRingSlots - 2.
    for (int back = 0; back < 4; ++back) {
        EXPECT_EQ(ring.samples[kInj2][(ring.lastSlot - back + kRingSlots) % kRingSlots], 1300);
    }
    EXPECT_EQ(panel.Text(kPanelInj2Current), "1300");
    EXPECT_EQ(Entries(), "") << "values are not logged";
}

TEST_F(StatusHeartbeatTest, ResetForgetsTheStationButNotTheLog) {
    heartbeat.Tick(testing::StatusText().c_str(), true, observer);
    ASSERT_NE(Entries(), "");
    heartbeat.Reset();
    EXPECT_STREQ(heartbeat.State().timeText, "");
    EXPECT_STREQ(heartbeat.State().lastMessage[2], "");
    EXPECT_EQ(heartbeat.History().Counters().uptimeSeconds, 0);
    // The cleared clock holds -1 because 0 is a real second of the day, midnight.
    EXPECT_EQ(heartbeat.History().Clock().lastSecondOfDay, -1);
    EXPECT_NE(Entries(), "");
}

}  // namespace
}  // namespace quorvel
