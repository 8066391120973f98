/*
 * Calls UnconnectedFeed::Feed with the previous second of the day and a clock text, then reads the
 * station state, the panel, the log and the bells it rang. The clock text supplies the date and
 * time, while the previous second decides on notices and currents. The feed works on the fixture's
 * own state, panel and log, so the tests can inspect these directly.
 */
#include "status/unconnected_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "display/headless_display.h"
#include "log_title.h"
#include "recorded_panel.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

const std::string kTitle = testing::LogTitle();

class UnconnectedFeedTest : public ::testing::Test {
  protected:
    // The feed is declared last because it is built from the state, panel and log. The state is
    // reset and the log created before any feeding, since Entries() expects the title to be in the
    // file.
    UnconnectedFeedTest() : log(folder.File("Quorvel.Txt")), feed(state, panel, log) {
        state.Reset();
        log.CreateLog();
        win::display::Headless().ForgetBells();
    }

    std::string Entries() const { return testing::ReadFileBytes(log.Path()).substr(kTitle.size()); }

    testing::TempFolder folder;
    StationState state;
    testing::RecordedPanel panel;
    MessageLog log;
    UnconnectedFeed feed;
};

TEST_F(UnconnectedFeedTest, TakesTheComputersClockAsTheStationsDateAndTime) {
    // 43213 is 12:00:13, the second before the text's time. The date is put together again from
    // the text's words, with the day before the month.
    feed.Feed(43213, "Wed Oct 05 12:00:14 1995");
    EXPECT_STREQ(state.timeText, "12:00:14");
    EXPECT_STREQ(state.dateText, "Wed 05.Oct.1995");
    EXPECT_EQ(panel.Text(kPanelDate), "Wed 05.Oct.1995");
    EXPECT_EQ(panel.Text(kPanelTime), "12:00:14");
}

TEST_F(UnconnectedFeedTest, NoticesAndCurrentsFollowThePreviousSecond) {
    struct Case {
        std::int32_t previousSecond;
        bool beamOff;
        std::string entries;
        std::string lastLine;  // what the panel's line 7 shows afterwards
    };
    const std::string empty = "Mon 25.Oct.1995  12:00:11\r\n(empty)\r\n\r\n";
    const std::string notConnected = "Mon 25.Oct.1995  12:00:11\r\nNot connected to Varex.\r\n\r\n";
    const std::string untouched = panel.Text(StatusLineField(7));
    const Case cases[] = {
        {43210, true, empty + notConnected, "Not connected to Varex."},
        {43215, false, empty, ""},
        {43213, false, "", untouched},
        {0, true, empty + notConnected, "Not connected to Varex."},
    };
    for (const Case& c : cases) {
        // Panel, log and bells start anew for each case, but the state is shared. Currents zeroed
        // by one case must therefore be filled in again by the next.
        testing::RecordedPanel freshPanel;
        log.CreateLog();
        win::display::Headless().ForgetBells();
        UnconnectedFeed(state, freshPanel, log).Feed(c.previousSecond, "Mon Oct 25 12:00:11 1995");
        EXPECT_EQ(Entries(), c.entries) << c.previousSecond;
        EXPECT_EQ(freshPanel.Text(StatusLineField(7)), c.lastLine) << c.previousSecond;
        for (int channel = 0; channel < kBeamChannelCount; ++channel) {
            EXPECT_EQ(state.beamCurrent[channel],
                      c.beamOff ? 0 : UnconnectedFeed::kDemonstrationCurrents[channel])
                << c.previousSecond;
        }
        // One bell per notice: two with the beam off, one for "(empty)" alone, none without
        // entries.
        EXPECT_EQ(win::display::Headless().Bells().size(), c.entries.empty() ? 0u
                                                           : c.beamOff       ? 2u
                                                                             : 1u)
            << "every notice sounds the alert";
    }
}

// The feed updates the currents in the state, yet the panel goes on showing its initial values.
TEST_F(UnconnectedFeedTest, LeavesTheValueFieldsAsTheyWere) {
    feed.Feed(43211, "Mon Oct 25 12:00:12 1995");
    EXPECT_EQ(panel.Text(kPanelInj1Current), "100");
    EXPECT_EQ(panel.Text(kPanelOutsideTemperature), "-18");
}

TEST_F(UnconnectedFeedTest, ShortOrOverlongClockTextsStayInTheirFields) {
    // Missing words count as empty, so only the date's separators follow "Mon".
    feed.Feed(1, "Mon");
    EXPECT_STREQ(state.dateText, "Mon ..");
    EXPECT_STREQ(state.timeText, "");
    const std::string longWord(60, 'x');
    feed.Feed(1, (longWord + " " + longWord + " " + longWord + " " + longWord).c_str());
    // Overlong words are cut to what the fields hold: 19 characters of time and 29 of date.
    EXPECT_EQ(std::string(state.timeText), std::string(19, 'x'));
    EXPECT_EQ(std::string(state.dateText).size(), 29u);
}

}  // namespace
}  // namespace quorvel
