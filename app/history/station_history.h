// The station clock, the history rings and the availability counters, advanced together one
// second of station time at a time. The status dialog owns one and hands the plot and statistics
// windows read-only references to its rings and counters.
#pragma once

#include <cstdint>

#include "history/availability_counters.h"
#include "history/history_observer.h"
#include "history/history_rings.h"
#include "history/station_clock.h"
#include "station/station_state.h"

namespace quorvel {

class StationHistory {
  public:
    // Refresh cadences, in steps: plots by span, and the statistics window.
    static constexpr std::int32_t kPlotRefreshSteps[kHistorySpanCount] = {15, 60, 120, 720};
    static constexpr std::int32_t kStatisticsRefreshSteps = 15;

    // Everything back to its state at start.
    void Reset();

    // The clock part of a timer tick: reads the time text, takes every second that passed since
    // the previous tick, all with the same currents, and then lets the meters show them. A jump of
    // almost a day is caught up within the one call.
    void Tick(const char (&timeText)[kShortTextSize], const BeamCurrents& current,
              HistoryObserver& observer);

    // One second of history.
    void AdvanceOneSecond(const BeamCurrents& current, HistoryObserver& observer);

    const HistoryRings& Rings() const { return rings; }
    const AvailabilityCounters& Counters() const { return counters; }
    const StationClock& Clock() const { return clock; }

  private:
    bool IsSampleStep(HistorySpan span) const;
    void AdvanceRingSlots();
    void RecordCurrent(int channel, std::int32_t value);
    void WrapRings();
    void RefreshDueWindows(HistoryObserver& observer) const;

    HistoryRings rings;
    AvailabilityCounters counters;
    StationClock clock;
};

}  // namespace quorvel
