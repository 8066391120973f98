// What the history asks of its owner while it advances: redraw the windows that show it, at their
// cadences, and hand the meters their currents after each tick. The history knows no windows.
#pragma once

#include "history/history_rings.h"

namespace quorvel {

// The spans whose plots are due for a redraw at one step.
class SpanSet {
  public:
    void Add(HistorySpan span) { bits |= 1u << span; }
    bool Contains(HistorySpan span) const { return (bits & (1u << span)) != 0; }
    bool IsEmpty() const { return bits == 0; }

  private:
    unsigned bits = 0;
};

class HistoryObserver {
  public:
    // Plots of the given spans are due; called within the step, before the next one.
    virtual void RefreshPlots(SpanSet dueSpans) = 0;
    // The statistics window is due; called every 15 steps, whether or not it is open.
    virtual void RefreshStatistics() = 0;
    // Called at the end of every tick, whether or not it took a step.
    virtual void UpdateMeters() = 0;

  protected:
    ~HistoryObserver() = default;
};

}  // namespace quorvel
