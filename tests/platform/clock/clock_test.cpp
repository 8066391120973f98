/*
 * Checks that the tick count and the local time text follow whichever clock is selected, and that
 * a manual clock moves only when told to, and only forward. SelectedClock puts a ManualClock in
 * force for a scope, and LocalTimeText then reads the time through the ordinary Windows calls. The
 * formatting test hands its time in directly and needs no clock. The last test selects none and so
 * runs on the default one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clock/clock.h"
#include "clock/manual_clock.h"
#include "win/user.h"

namespace {

using win::clock::ManualClock;

// The selection holds the clock's address, so this must be declared after the clock: it is then
// destroyed first and deselects the clock while that still exists.
class SelectedClock {
  public:
    explicit SelectedClock(ManualClock& clock) { win::clock::SelectClock(&clock); }
    ~SelectedClock() { win::clock::SelectClock(nullptr); }
};

std::string LocalTimeText() {
    char text[win::LOCAL_TIME_TEXT_SIZE];
    EXPECT_EQ(win::GetLocalTimeText(text, sizeof text), 24u);
    return text;
}

TEST(ManualClock, LocalTimeRunsWithTheTickCountAcrossDaysMonthsAndYears) {
    // Cases sit on the edges: 999 ms leaves the second at 52 and 1000 ms makes it 53; 1500 ms
    // after 23:59:59 on 31 December is the new year.
    const struct {
        int year, month, day, hour, minute, second;
        std::uint64_t advanceMs;
        const char* text;
    } cases[] = {
        {1995, 10, 5, 17, 40, 52, 0, "Thu Oct 05 17:40:52 1995"},
        {1995, 9, 22, 17, 40, 52, 999, "Fri Sep 22 17:40:52 1995"},
        {1995, 9, 22, 17, 40, 52, 1000, "Fri Sep 22 17:40:53 1995"},
        {1995, 12, 31, 23, 59, 59, 1500, "Mon Jan 01 00:00:00 1996"},
        {2000, 2, 28, 23, 0, 0, 3600 * 1000, "Tue Feb 29 00:00:00 2000"},
        {1969, 12, 31, 23, 59, 59, 0, "Wed Dec 31 23:59:59 1969"},
    };
    for (const auto& entry : cases) {
        ManualClock clock(entry.year, entry.month, entry.day, entry.hour, entry.minute,
                          entry.second);
        SelectedClock selected(clock);
        clock.Advance(entry.advanceMs);
        EXPECT_EQ(LocalTimeText(), entry.text);
        EXPECT_EQ(win::GetTickCount(), entry.advanceMs);
    }
}

TEST(ManualClock, NeverGoesBackAndNeverLetsAWaitEnd) {
    ManualClock clock;
    clock.Advance(500);
    clock.AdvanceTo(100);
    EXPECT_EQ(clock.Now(), 500u);
    clock.AdvanceTo(985);
    EXPECT_EQ(clock.Now(), 985u);
    // Even a deadline 5 ms ahead gives -1, poll's value for waiting without limit, since real
    // waiting does not bring manual time nearer.
    EXPECT_EQ(clock.PollTimeout(990), -1);
    EXPECT_EQ(clock.PollTimeout(std::nullopt), -1);
}

TEST(LocalTimeText, FitsItsFieldOrWritesNothing) {
    win::SYSTEMTIME time{1995, 10, 3, 25, 9, 5, 7, 0};
    // The four spare bytes keep their 'x' unless the formatter writes past the size it was given.
    char text[win::LOCAL_TIME_TEXT_SIZE + 4];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(win::FormatLocalTimeText(&time, text, win::LOCAL_TIME_TEXT_SIZE - 1), 0u);
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(win::FormatLocalTimeText(&time, text, win::LOCAL_TIME_TEXT_SIZE), 24u);
    EXPECT_STREQ(text, "Wed Oct 25 09:05:07 1995");
    EXPECT_EQ(text[win::LOCAL_TIME_TEXT_SIZE], 'x');
    // Fields out of range keep the layout.
    time.wMonth = 13;
    time.wDayOfWeek = 9;
    EXPECT_EQ(win::FormatLocalTimeText(&time, text, sizeof text), 24u);
}

TEST(SystemClock, TicksForwardAndGivesAPlausibleDate) {
    // Two readings may fall within the same tick, so equal values are accepted.
    const std::uint64_t first = win::clock::CurrentClock().Now();
    const std::uint64_t second = win::clock::CurrentClock().Now();
    EXPECT_GE(second, first);
    win::SYSTEMTIME now{};
    win::GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2020);
    EXPECT_GE(now.wMonth, 1);
    EXPECT_LE(now.wMonth, 12);
    EXPECT_EQ(win::clock::CurrentClock().PollTimeout(first), 0);
}

}  // namespace
