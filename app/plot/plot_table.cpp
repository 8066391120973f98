/*
 * Tracks open plot windows by slot in two parallel arrays, one for the window and one for its
 * span. Open fills both entries and Close clears both, so the lowest null window pointer marks the
 * next slot to use. The rings and station texts are held by reference and must outlive the table.
 */
#include "plot/plot_table.h"

#include <string>

#include "plot/plot_window.h"

namespace quorvel {

namespace {

constexpr int kFirstPlace = 100;
constexpr int kPlaceStep = 10;

constexpr const char* kSpanPrefix[kHistorySpanCount] = {
    "Last 6 minutes of ", "Last hour of ", "Last 12 hours of ", "Last 72 hours of "};
constexpr const char* kChannelName[kBeamChannelCount] = {"Inj1", "Inj2", "IP2", "HE", "NA"};

bool IsSlot(int slot) {
    return slot >= 0 && slot < PlotTable::kSlotCount;
}

}  // namespace

PlotTable::PlotTable(const HistoryRings& historyRings, const StationState& stationState)
    : rings(historyRings), station(stationState) {
    // Unlike plotWindows, plotSpan has no initializer, so its slots are marked free here.
    for (std::int32_t& span : plotSpan) {
        span = kFreeSpan;
    }
}

PlotTable::~PlotTable() {
    CloseAll();
}

int PlotTable::Open(int choice, win::HWND statusWindow) {
    // Choice 42 gives channel 3 (HE) and span 1 (last hour); 0, a cancelled selection, gives -1
    // and is refused below.
    const int channel = choice / 10 - 1;
    const int span = choice % 10 - 1;
    if (channel < 0 || channel >= kBeamChannelCount || span < 0 || span >= kHistorySpanCount) {
        return -1;
    }
    int slot = 0;
    while (slot < kSlotCount && plotWindows[slot] != nullptr) {
        ++slot;
    }
    if (slot == kSlotCount) {
        return -1;
    }
    // Slot 3 opens at 130, 130, so plots in neighbouring slots don't cover each other completely.
    const int place = kFirstPlace + kPlaceStep * slot;
    const std::string title = std::string(kSpanPrefix[span]) + kChannelName[channel];
    const HistoryRing& ring = rings.ring[span];
    plotWindows[slot] = new PlotWindow(win::SW_SHOWNORMAL, title.c_str(), place, place, kWidth,
                                       kHeight, ring.nextSlot, ring.lastSlot,
                                       ring.samples[channel], slot, static_cast<HistorySpan>(span),
                                       station.dateText, station.timeText, statusWindow);
    plotSpan[slot] = span;
    return slot;
}

// The slot is free before the plot goes, so that a close request the deletion might send finds
// nothing left to delete.
void PlotTable::Close(int slot) {
    if (!IsSlot(slot)) {
        return;
    }
    PlotWindow* plot = plotWindows[slot];
    plotWindows[slot] = nullptr;
    plotSpan[slot] = kFreeSpan;
    // An empty slot holds null, whose deletion does nothing, so CloseAll can pass every slot.
    delete plot;
}

void PlotTable::Refresh(SpanSet dueSpans) const {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (plotSpan[slot] != kFreeSpan && plotWindows[slot] != nullptr &&
            dueSpans.Contains(static_cast<HistorySpan>(plotSpan[slot]))) {
            // Sent rather than posted, so the plot has handled the refresh before the next slot is
            // looked at.
            win::SendMessageA(plotWindows[slot]->GetWindowHandle(), win::WM_COMMAND,
                              PlotWindow::kRefreshCommand, 0);
        }
    }
}

void PlotTable::CloseAll() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Close(slot);
    }
}

PlotWindow* PlotTable::At(int slot) const {
    return IsSlot(slot) ? plotWindows[slot] : nullptr;
}

}  // namespace quorvel
