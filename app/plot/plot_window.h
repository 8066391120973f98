// A free-standing window that draws the recent history of one beam current as a line plot: the
// 360 samples of one channel from one history ring, oldest at the left, scaled to the largest
// sample, with a time axis of six divisions and the full-scale value in µA. One drawing routine
// serves the window (white trace on black), the printer (black on white, enlarged to the page)
// and a clipboard picture (the screen's colours). The window reads the ring and the station's
// texts through the references it is given, whenever it draws, and never writes them.
//
// The status dialog creates and deletes it. Closing it asks the status dialog to delete it: the
// window writes its slot to closingPlotSlot and sends kPlotClosing, during which it is deleted.
#pragma once

#include <cstdint>
#include <memory>

#include "history/history_rings.h"
#include "station/station_state.h"
#include "toolkit/drawing/brush.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/pen.h"
#include "toolkit/window/window.h"

namespace quorvel {

// The slot of the plot window that is asking to be deleted; -1 when none has asked yet.
extern int closingPlotSlot;

class PlotWindow : public toolkit::Window {
  public:
    // Commands of the system menu, and the ones between the plot and the status dialog.
    static constexpr int kPrintCommand = 3001;
    static constexpr int kCopyCommand = 3002;
    static constexpr int kRefreshCommand = 3003;
    static constexpr int kPlotClosing = 3052;

    using RingRow = std::int32_t[kRingSlots];
    using StationText = char[kShortTextSize];

    PlotWindow(int showCommand, const char* title, int x, int y, int width, int height,
               const std::int32_t& ringNext, const std::int32_t& ringLast,
               const RingRow& ringSamples, int slot, HistorySpan span,
               const StationText& dateSource, const StationText& timeSource,
               win::HWND statusWindow);
    ~PlotWindow() override;

    // The plot on the device, at the scale and in the colours last set.
    void Draw(toolkit::DrawingDevice& device);
    // The plot on a page of the default printer, black on white, covering the same part of the
    // page as the window's client area covers of the screen.
    void PrintPlot();
    // The plot as a screen-sized picture on the clipboard, with a beep.
    void CopyPlot();

  protected:
    win::LRESULT OnPaint(win::PAINTSTRUCT* paint) override;
    win::LRESULT OnDestroy() override;
    win::LRESULT OnClose() override;
    win::LRESULT OnSetCursor() override;
    win::LRESULT OnCommand(int id) override;
    win::LRESULT OnKeyUp(int virtualKey) override;
    win::LRESULT OnSysCommand(int command) override;
    win::LRESULT OnSize(int width, int height) override;

  private:
    void AppendMenuEntries();
    // The ring in time order into points, scaled to whole percent of the largest sample, and the
    // station's date and time as of now.
    void CollectPoints();
    void Redraw();
    void SetScreenScale();

    std::unique_ptr<toolkit::Font> font;
    std::unique_ptr<toolkit::Brush> blackBrush;
    std::unique_ptr<toolkit::Brush> whiteBrush;
    std::unique_ptr<toolkit::Pen> blackPen;
    std::unique_ptr<toolkit::Pen> whitePen;
    std::unique_ptr<toolkit::Pen> greenPen;
    float scaleX = 1.0F;
    float scaleY = 1.0F;
    int onScreen = 1;
    int closed = 0;
    const std::int32_t& ringNext;
    const std::int32_t& ringLast;
    const RingRow& ringSamples;
    const StationText& dateSource;
    const StationText& timeSource;
    std::int32_t points[kRingSlots]{};
    char dateCopy[kShortTextSize]{};
    char timeCopy[kShortTextSize]{};
    int slot;
    HistorySpan span;
    int unitX = 1;
    int unitY = 1;
    int maxSample = 0;
    win::HWND statusWindow;
};

}  // namespace quorvel
