// The status dialog's table of open history plots: up to ten, each in a slot that fixes its
// place on the screen, taken lowest first. The table opens a plot for a choice of the history
// selection, deletes one that asks to be closed, sends the refresh command to the plots whose
// span is due, and deletes whatever is still open when it goes.
#pragma once

#include <cstdint>

#include "history/history_observer.h"
#include "history/history_rings.h"
#include "station/station_state.h"
#include "win/user.h"

namespace quorvel {

class PlotWindow;

class PlotTable {
  public:
    static constexpr int kSlotCount = 10;
    static constexpr int kFreeSpan = -1;
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 200;

    PlotTable(const HistoryRings& rings, const StationState& station);
    ~PlotTable();

    PlotTable(const PlotTable&) = delete;
    PlotTable& operator=(const PlotTable&) = delete;

    // Opens the plot of a packed choice (10 x beamline + span number, both from 1) in the lowest
    // free slot, telling its closing to statusWindow. Nothing when every slot is taken or the
    // choice names no beamline and span. The slot taken, or -1.
    int Open(int choice, win::HWND statusWindow);
    // Deletes the plot in the slot, if there is one, and frees the slot.
    void Close(int slot);
    // Redraws every open plot of a due span at once.
    void Refresh(SpanSet dueSpans) const;
    void CloseAll();

    PlotWindow* At(int slot) const;

  private:
    const HistoryRings& rings;
    const StationState& station;
    PlotWindow* plotWindows[kSlotCount]{};
    std::int32_t plotSpan[kSlotCount];
};

}  // namespace quorvel
