/*
 * Drives the station history with chosen times and currents and checks its rings, its counters and
 * the calls to its observer. Tick goes in through a time text, which decides how many one-second
 * steps are taken, while Step calls AdvanceOneSecond directly and so fixes the step count. Each
 * step puts the currents into the six-minute ring, and the longer rings take means every 10, 120
 * and 720 steps. The observer only counts its calls, so that refresh cadences can be read from
 * totals.
 */
#include "history/station_history.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "station/fixed_text.h"

namespace quorvel {
namespace {

// Counts what the history asks of its owner.
class CountingObserver final : public HistoryObserver {
  public:
    void RefreshPlots(SpanSet dueSpans) override {
        for (int span = 0; span < kHistorySpanCount; ++span) {
            plotRefreshes[span] += dueSpans.Contains(static_cast<HistorySpan>(span)) ? 1 : 0;
        }
    }
    void RefreshStatistics() override { ++statisticsRefreshes; }
    void UpdateMeters() override { ++meterUpdates; }

    int plotRefreshes[kHistorySpanCount] = {};
    int statisticsRefreshes = 0;
    int meterUpdates = 0;
};

class StationHistoryTest : public ::testing::Test {
  protected:
    StationHistoryTest() { history.Reset(); }

    // One timer tick whose datagram carried the given time and currents.
    void Tick(const char* time, std::int32_t current = 100) {
        char timeText[kShortTextSize];
        CopyText(timeText, time);
        SetCurrents(current);
        history.Tick(timeText, currents, observer);
    }

    void Step(std::int32_t current) {
        SetCurrents(current);
        history.AdvanceOneSecond(currents, observer);
    }

    // The channels all get the same value, so a test may look at whichever one it likes.
    void SetCurrents(std::int32_t current) {
        for (auto& each : currents) {
            each = current;
        }
    }

    std::int32_t Uptime() const { return history.Counters().uptimeSeconds; }
    const HistoryRing& Ring(HistorySpan span) const { return history.Rings().ring[span]; }

    StationHistory history;
    CountingObserver observer;
    BeamCurrents currents = {};
};

TEST_F(StationHistoryTest, TicksTakeTheSecondsThatPassed) {
    struct Case {
        std::vector<const char*> times;
        std::int32_t steps;
    };
    // The first tick takes one step; later ones take the seconds the clock moved forward, so
    // 12:00:00 to 12:00:05 gives 1 + 5. A tick that finds the last time at 23:59:59 takes one step
    // instead, both when the clock now shows 00:00:00 and when it stands still.
    const Case cases[] = {
        {{"17:40:52"}, 1},              // the first tick, whatever the time
        {{"", "12:00:00"}, 1 + 43200},  // no datagram by the first tick reads 00:00:00
        {{"12:00:00", "12:00:05"}, 1 + 5},
        {{"12:00:00", "12:00:00", "12:00:00"}, 1},  // the time stands still
        {{"12:00:05", "12:00:00"}, 1},              // the time goes back
        {{"23:59:58", "23:59:59", "00:00:00"}, 3},  // over midnight, one step each
        {{"23:59:58", "00:00:00"}, 1},              // 23:59:59 missed: no step over midnight
        {{"23:59:59", "23:59:59", "23:59:59"}, 3},  // standing at 23:59:59, one step per tick
        {{"00:00:00", "23:59:59"}, 1 + 86399},      // the longest catch-up
    };
    for (const Case& c : cases) {
        history.Reset();
        for (const char* time : c.times) {
            Tick(time);
        }
        EXPECT_EQ(Uptime(), c.steps) << c.times.back();
    }
}

// The second tick takes five steps with the one set of currents it has, so slots 1 to 5 hold 9 and
// nothing is interpolated from the earlier 7.
TEST_F(StationHistoryTest, CatchUpRecordsTheLatestCurrents) {
    Tick("12:00:00", 7);
    Tick("12:00:05", 9);
    const HistoryRing& ring = Ring(kSpanSixMinutes);
    EXPECT_EQ(ring.lastSlot, 5);
    EXPECT_EQ(ring.samples[kInj1][0], 7);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(ring.samples[kNA][slot], 9) << slot;
    }
}

TEST_F(StationHistoryTest, MetersAreUpdatedEveryTickEvenWithoutStep) {
    Tick("12:00:00");
    Tick("12:00:00");
    Tick("11:00:00");
    EXPECT_EQ(observer.meterUpdates, 3);
    EXPECT_EQ(Uptime(), 1);
}

// Each pair is read at its fixed place, whatever the separators are, and ends at the first
// character that is no digit, so 1a counts as 1. A pair may carry a sign: +1:-2:+3 gives 3600 -
// 120 + 3 = 3483. A missing pair counts as 0, and pairs above 59 are taken as they are.
TEST(StationClock, ReadsTheDigitPairsOfTheTimeText) {
    struct Case {
        const char* time;
        std::int32_t second;
    };
    const Case cases[] = {
        {"12:34:56", 45296}, {"00:00:00", 0},     {"23:59:59", 86399},  {"", 0},
        {" 1: 2: 3", 3723},  {"+1:-2:+3", 3483},  {"ab:cd:ef", 0},      {"1", 3600},
        {"12:3", 43380},     {"12:30", 45000},    {"99:99:99", 362439}, {"-1:00:00", -3600},
        {"1a:2b:3c", 3723},  {"12.34.56", 45296},
    };
    for (const Case& c : cases) {
        char timeText[kShortTextSize];
        std::memset(timeText, 'z', sizeof timeText);
        CopyText(timeText, c.time);
        StationClock clock{};
        clock.ComputeSecondOfDay(timeText);
        EXPECT_EQ(clock.secondOfDay, c.second) << c.time;
    }
}

// The numbers 1 to 10 add up to 55, and 55 / 10 gives 5. The negative run gives -5, where rounding
// down would give -6.
TEST_F(StationHistoryTest, LongerRingsHoldMeansTruncatedTowardZero) {
    for (std::int32_t second = 1; second <= 10; ++second) {
        Step(second);
    }
    EXPECT_EQ(Ring(kSpanOneHour).samples[kInj1][0], 5);
    for (std::int32_t second = 1; second <= 10; ++second) {
        Step(-second);
    }
    EXPECT_EQ(Ring(kSpanOneHour).samples[kInj2][1], -5);
}

// A full cycle at the limit adds INT32_MAX 720 times, far beyond 32 bits, so the sum needs a wider
// type even though the mean fits again.
TEST_F(StationHistoryTest, MeansOfCurrentsAtTheLimitDoNotOverflow) {
    for (int step = 0; step < kCycleLength; ++step) {
        Step(INT32_MAX);
    }
    EXPECT_EQ(Ring(kSpanThreeDays).samples[kTargetsME][0], INT32_MAX);
    for (int step = 0; step < kCycleLength; ++step) {
        Step(INT32_MIN);
    }
    EXPECT_EQ(Ring(kSpanThreeDays).samples[kTargetsME][1], INT32_MIN);
}

TEST_F(StationHistoryTest, DropoutsAndZeroSecondsCountEachFallAndEachSecondOff) {
    // The current falls to 0 at the second and the fifth step, hence two dropouts, and three of
    // the steps are at 0.
    for (const std::int32_t current : {5, 0, 0, 5, 0}) {
        Step(current);
    }
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        EXPECT_EQ(history.Counters().dropoutCount[channel], 2);
        EXPECT_EQ(history.Counters().zeroSeconds[channel], 3);
    }
}

TEST_F(StationHistoryTest, BeamOffFromTheStartIsNoDropout) {
    Step(0);
    Step(0);
    EXPECT_EQ(history.Counters().dropoutCount[kInj1], 0);
    EXPECT_EQ(history.Counters().zeroSeconds[kInj1], 2);
}

TEST_F(StationHistoryTest, EndOfCycleSamplesEveryRingAndRefreshesEveryWindow) {
    for (int step = 1; step < kCycleLength; ++step) {
        Step(step);
    }
    EXPECT_EQ(Ring(kSpanThreeDays).nextSlot, 0);
    EXPECT_EQ(history.Rings().cycleSeconds, 719);
    // Copied so that step 720 can be judged alone. The refresh periods all divide 720, so
    // everything falls due in that one step.
    const CountingObserver before = observer;

    Step(720);
    EXPECT_EQ(history.Rings().cycleSeconds, 0);
    EXPECT_EQ(Ring(kSpanOneHour).lastSlot, 71);
    // Steps 711 to 720 add up to 7155, so the mean is 715. The twelve-hour mean of 601 to 720 is
    // 660.5, kept as 660.
    EXPECT_EQ(Ring(kSpanOneHour).samples[kInj1][71], (711 + 720) * 10 / 2 / 10);
    EXPECT_EQ(Ring(kSpanTwelveHours).lastSlot, 5);
    EXPECT_EQ(Ring(kSpanTwelveHours).samples[kInj1][5], (601 + 720) / 2);
    EXPECT_EQ(Ring(kSpanThreeDays).lastSlot, 0);
    EXPECT_EQ(Ring(kSpanThreeDays).nextSlot, 1);
    EXPECT_EQ(Ring(kSpanThreeDays).samples[kInj1][0], (1 + 720) / 2);
    for (int span = 0; span < kHistorySpanCount; ++span) {
        EXPECT_EQ(observer.plotRefreshes[span], before.plotRefreshes[span] + 1) << span;
    }
    EXPECT_EQ(observer.statisticsRefreshes, before.statisticsRefreshes + 1);
}

TEST_F(StationHistoryTest, RefreshCadencesCountStepsFromTheStart) {
    for (int step = 0; step < 2 * kCycleLength; ++step) {
        Step(1);
    }
    // Over 1440 steps these totals mean a refresh every 15, 60, 120 and 720 steps. The statistics
    // also come every 15.
    const int expected[kHistorySpanCount] = {96, 24, 12, 2};
    for (int span = 0; span < kHistorySpanCount; ++span) {
        EXPECT_EQ(observer.plotRefreshes[span], expected[span]) << span;
    }
    EXPECT_EQ(observer.statisticsRefreshes, 96);
}

TEST_F(StationHistoryTest, RingsWrapAfterTheirLastSlot) {
    // After Reset the last slot is the one before slot 0 in the ring, as if it had just wrapped.
    EXPECT_EQ(Ring(kSpanSixMinutes).nextSlot, 0);
    EXPECT_EQ(Ring(kSpanSixMinutes).lastSlot, 359);
    for (int step = 1; step <= 359; ++step) {
        Step(step);
    }
    EXPECT_EQ(Ring(kSpanSixMinutes).nextSlot, 359);
    Step(360);
    EXPECT_EQ(Ring(kSpanSixMinutes).nextSlot, 0);
    EXPECT_EQ(Ring(kSpanSixMinutes).lastSlot, 359);
    EXPECT_EQ(Ring(kSpanSixMinutes).samples[kNA][359], 360);
    Step(361);
    EXPECT_EQ(Ring(kSpanSixMinutes).lastSlot, 0);
    EXPECT_EQ(Ring(kSpanSixMinutes).samples[kNA][0], 361);
}

TEST_F(StationHistoryTest, LongerRingsFillOnlyAfterTheirFirstPeriod) {
    for (int step = 1; step <= 9; ++step) {
        Step(50);
    }
    EXPECT_EQ(Ring(kSpanOneHour).nextSlot, 0);
    EXPECT_EQ(Ring(kSpanOneHour).samples[kInj1][359], 0);
    Step(50);
    EXPECT_EQ(Ring(kSpanOneHour).nextSlot, 1);
    EXPECT_EQ(Ring(kSpanOneHour).samples[kInj1][0], 50);
    // The twelve-hour ring takes its first mean at step 120, so after ten steps its slot 0 still
    // holds the cleared value.
    EXPECT_EQ(Ring(kSpanTwelveHours).samples[kInj1][0], 0);
}

}  // namespace
}  // namespace quorvel
