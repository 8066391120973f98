/*
 * Turns each timer tick into zero or more one-second steps that feed the given currents into the
 * rings and counters. Within a step the order matters: cycleSeconds is counted first because the
 * sample and refresh tests divide it, slots advance before the currents are stored at lastSlot,
 * and the rings wrap before the observer is told to redraw.
 */
#include "history/station_history.h"

namespace quorvel {

void StationHistory::Reset() {
    rings.Reset();
    counters.Reset();
    clock.Reset();
}

void StationHistory::Tick(const char (&timeText)[kShortTextSize], const BeamCurrents& current,
                          HistoryObserver& observer) {
    clock.ComputeSecondOfDay(timeText);
    for (std::int32_t steps = clock.TakeTickSteps(); steps > 0; --steps) {
        AdvanceOneSecond(current, observer);
    }
    observer.UpdateMeters();
}

void StationHistory::AdvanceOneSecond(const BeamCurrents& current, HistoryObserver& observer) {
    ++rings.cycleSeconds;
    ++counters.uptimeSeconds;
    AdvanceRingSlots();
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        RecordCurrent(channel, current[channel]);
    }
    WrapRings();
    RefreshDueWindows(observer);
    // The count restarts only after the refreshes: at step 720 every cadence divides it, so all
    // four plots and the statistics are due.
    if (rings.cycleSeconds == kCycleLength) {
        rings.cycleSeconds = 0;
    }
}

// A ring takes a sample at the steps that end one of its periods; the three-day ring's period is
// the whole cycle.
bool StationHistory::IsSampleStep(HistorySpan span) const {
    return rings.cycleSeconds % kSecondsPerSample[span] == 0;
}

void StationHistory::AdvanceRingSlots() {
    for (int span = 0; span < kHistorySpanCount; ++span) {
        HistoryRing& ring = rings.ring[span];
        if (IsSampleStep(static_cast<HistorySpan>(span))) {
            // At the 360th sample lastSlot becomes 359 and nextSlot 360, which is out of range
            // until WrapRings sets it to 0.
            ring.lastSlot = ring.nextSlot;
            ++ring.nextSlot;
        }
    }
}

void StationHistory::RecordCurrent(int channel, std::int32_t value) {
    rings.ring[kSpanSixMinutes].samples[channel][rings.ring[kSpanSixMinutes].lastSlot] = value;

    // Indexed by span; the six-minute ring stores raw values and has no sum, so both loops start
    // at kSpanOneHour.
    std::int64_t* const sums[] = {nullptr, rings.sum10s, rings.sum120s, rings.sum720s};
    for (int span = kSpanOneHour; span < kHistorySpanCount; ++span) {
        sums[span][channel] += value;
    }
    for (int span = kSpanOneHour; span < kHistorySpanCount; ++span) {
        if (IsSampleStep(static_cast<HistorySpan>(span))) {
            HistoryRing& ring = rings.ring[span];
            // The mean truncates toward zero: ten values summing to 57 store 5.
            ring.samples[channel][ring.lastSlot] =
                static_cast<std::int32_t>(sums[span][channel] / kSecondsPerSample[span]);
            sums[span][channel] = 0;
        }
    }

    // Only the step from nonzero to 0 is a dropout: 5, 0, 0 adds one dropout but two zero seconds.
    if (counters.previousCurrent[channel] != 0 && value == 0) {
        ++counters.dropoutCount[channel];
    }
    counters.previousCurrent[channel] = value;
    if (value == 0) {
        ++counters.zeroSeconds[channel];
    }
}

void StationHistory::WrapRings() {
    for (int span = 0; span < kHistorySpanCount; ++span) {
        HistoryRing& ring = rings.ring[span];
        if (IsSampleStep(static_cast<HistorySpan>(span)) && ring.nextSlot == kRingSlots) {
            ring.nextSlot = 0;
        }
    }
}

void StationHistory::RefreshDueWindows(HistoryObserver& observer) const {
    SpanSet dueSpans;
    for (int span = 0; span < kHistorySpanCount; ++span) {
        if (rings.cycleSeconds % kPlotRefreshSteps[span] == 0) {
            dueSpans.Add(static_cast<HistorySpan>(span));
        }
    }
    if (!dueSpans.IsEmpty()) {
        observer.RefreshPlots(dueSpans);
    }
    if (rings.cycleSeconds % kStatisticsRefreshSteps == 0) {
        observer.RefreshStatistics();
    }
}

}  // namespace quorvel
