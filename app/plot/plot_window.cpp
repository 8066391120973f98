#include "plot/plot_window.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "plot/label_text.h"
#include "plot/percent_scale.h"
#include "station/fixed_text.h"
#include "toolkit/drawing/meta_device.h"
#include "toolkit/menu/menu.h"
#include "toolkit/printing/printer.h"
#include "win/user.h"

namespace quorvel {

int closingPlotSlot = -1;

namespace {

constexpr const char* kFaceName = "Times New Roman";
constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kGreen = win::RGB(0, 255, 0);
constexpr win::COLORREF kYellow = win::RGB(255, 255, 0);
// After the full-scale value: a blank and µA.
constexpr char kMicroamperes[] = " \xB5" "A";
// The title is read up to this many characters.
constexpr int kTitleSize = 50;

// The plot in plot units, measured from the bottom-right corner of the area.
constexpr int kBaseline = 16;           // zero current
constexpr int kFullScale = 100;         // the maximum, above the baseline
constexpr int kTickFoot = 12;           // the lower end of the ticks and the vertical axis
constexpr int kTickLabelTop = 13;       // the tick labels and the unit
constexpr int kTopLabel = 150;          // the time label, the title, the vertical axis's top
constexpr int kScaleLabelTop = 130;     // the full-scale value
constexpr int kFirstTick = 5;           // tick 0, at the newest sample's end
constexpr int kTickSpacing = 60;        // samples per tick
constexpr int kTickCount = 6;           // divisions of the time axis
constexpr int kOldestEnd = 365;         // the vertical axis
constexpr int kMarkEnd = 368;           // the full-scale mark's outer end
constexpr int kTraceRight = 366;        // point k lies at k - 366
constexpr int kTimeLabelLeft = 360;     // the time and scale labels
constexpr int kTitleLeft = 150;
constexpr int kTickLabelOffset = 8;     // a tick label's left edge from its tick's position - 5
constexpr int kUnitLabelLeft = 338;
// Plot units the printed plot spans across and up, of which the enlargement takes whole multiples.
constexpr double kPrintUnitsAcross = 380.0;
constexpr double kPrintUnitsUp = 160.0;

// The labels of the ticks, newest (tick 0) first, per span: minutes for the short spans, hours
// for the long ones.
constexpr int kMinutesOrHoursPerTick[kHistorySpanCount] = {1, 10, 2, 12};
constexpr const char* kAxisUnit[kHistorySpanCount] = {"min", "min", "  h", "  h"};

// A device coordinate from a distance that may lie far outside any device.
int Coordinate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The largest of the values, 0 when none is positive. The whole ring, the common case, is a loop
// of known length, which the compiler does several values at a time.
std::int32_t LargestOf(const std::int32_t (&values)[kRingSlots]) {
    std::int32_t largest = 0;
    for (const std::int32_t value : values) {
        largest = std::max(largest, value);
    }
    return largest;
}

std::int32_t LargestOf(const std::int32_t* first, const std::int32_t* end) {
    std::int32_t largest = 0;
    for (const std::int32_t* value = first; value != end; ++value) {
        largest = std::max(largest, *value);
    }
    return largest;
}

}  // namespace

PlotWindow::PlotWindow(int showCommand, const char* title, int x, int y, int width, int height,
                       const std::int32_t& next, const std::int32_t& last,
                       const RingRow& samples, int plotSlot, HistorySpan plotSpan,
                       const StationText& date, const StationText& time, win::HWND status)
    : Window(showCommand, title, x, y, width, height, nullptr, nullptr,
             win::WS_OVERLAPPEDWINDOW),
      ringNext(next),
      ringLast(last),
      ringSamples(samples),
      dateSource(date),
      timeSource(time),
      slot(plotSlot),
      span(plotSpan),
      statusWindow(status) {
    AppendMenuEntries();
    blackBrush = std::make_unique<toolkit::Brush>(kBlack);
    whiteBrush = std::make_unique<toolkit::Brush>(kWhite);
    whitePen = std::make_unique<toolkit::Pen>(win::PS_SOLID, 1, kWhite);
    blackPen = std::make_unique<toolkit::Pen>(win::PS_SOLID, 1, kBlack);
    greenPen = std::make_unique<toolkit::Pen>(win::PS_SOLID, 1, kGreen);
    font = std::make_unique<toolkit::Font>(kFaceName);
    closed = 0;
    // The first drawing comes with the next paint, once the object is complete.
    Invalidate();
}

PlotWindow::~PlotWindow() {
    OnClose();
}

void PlotWindow::AppendMenuEntries() {
    toolkit::SystemMenu menu(this);
    menu.AppendSeparator();
    menu.Append(kRefreshCommand, "Update\tCtrl+U");
    menu.Append(kPrintCommand, "Print\tCtrl+P");
    menu.Append(kCopyCommand, "to Clipboard\tCtrl+C");
}

void PlotWindow::CollectPoints() {
    // Newest last: slots 0 to the last one end the points, and before them come the slots from
    // the next one to 359. A ring whose slots are out of step still fills no more than the 360
    // points, and leaves the others as they were.
    const int newer = std::max(std::min(ringLast, kRingSlots - 1) + 1, 0);
    const int older = ringNext != 0 ? std::min(kRingSlots - std::clamp(ringNext, 0, kRingSlots),
                                               kRingSlots - newer)
                                    : 0;
    std::int32_t* const firstNewer = points + (kRingSlots - newer);
    std::int32_t* const firstOlder = firstNewer - older;
    std::copy(ringSamples, ringSamples + newer, firstNewer);
    std::copy(ringSamples + (kRingSlots - older), ringSamples + kRingSlots, firstOlder);
    // A ring in step gives all its samples.
    maxSample = newer + older == kRingSlots ? LargestOf(ringSamples)
                                            : LargestOf(firstOlder, points + kRingSlots);
    if (maxSample > 0) {
        PercentScale(maxSample).Apply(points);
    }
    CopyText(timeCopy, timeSource, strnlen(timeSource, kShortTextSize));
    CopyText(dateCopy, dateSource, strnlen(dateSource, kShortTextSize));
}

void PlotWindow::Draw(toolkit::DrawingDevice& device) {
    const int width = static_cast<int>(static_cast<float>(device.Width()) * scaleX);
    const int height = static_cast<int>(static_cast<float>(device.Height()) * scaleY);
    const bool screenUnits = unitX == 1 && unitY == 1;
    const int fontHeight = screenUnits                          ? width / 30
                           : device.Height() < device.Width() ? width / 60
                                                              : width / 15;

    toolkit::Brush* previousBrush = nullptr;
    if (onScreen != 0) {
        previousBrush = device.SelectBrush(blackBrush.get());
        device.Rectangle(-1, -1, width + 1, height + 1);
    } else {
        previousBrush = device.SelectBrush(whiteBrush.get());
    }
    // Making a font is the dearest step of a paint, and most paints keep the height.
    if (font->Description().lfHeight != fontHeight) {
        font->SetHeight(fontHeight, device);
    }
    toolkit::Font* previousFont = device.SelectFont(font.get());
    device.SetTextColor(onScreen != 0 ? kYellow : kBlack);
    device.SetBackColor(onScreen != 0 ? kBlack : kWhite);
    CollectPoints();

    const int u = unitX;
    const int v = unitY;
    const auto x = [&](std::int64_t fromRight) { return Coordinate(width - fromRight * u); };
    const auto y = [&](std::int64_t fromBottom) { return Coordinate(height - fromBottom * v); };

    using Label = LabelText<2 * kShortTextSize + 8>;
    device.TextOut(x(kTimeLabelLeft), y(kTopLabel),
                   Label().Add("T0 = ").Add(dateCopy).Add(" ").Add(timeCopy).Text());
    if (unitX != 1) {
        char title[kTitleSize]{};
        win::GetWindowTextA(GetWindowHandle(), title, kTitleSize);
        device.TextOut(x(kTitleLeft), y(kTopLabel), title);
    }
    device.TextOut(x(kTimeLabelLeft), y(kScaleLabelTop),
                   Label().Add(maxSample).Add(kMicroamperes).Text());

    toolkit::Pen* previousPen = device.SelectPen(onScreen != 0 ? greenPen.get() : blackPen.get());
    device.MoveTo(0, y(kBaseline));
    device.LineTo(width, y(kBaseline));
    for (int tick = 0; tick < kTickCount; ++tick) {
        const int at = x(kFirstTick + kTickSpacing * tick);
        device.MoveTo(at, y(kBaseline));
        device.LineTo(at, y(kTickFoot));
    }
    device.MoveTo(x(kOldestEnd), y(kTopLabel));
    device.LineTo(x(kOldestEnd), y(kTickFoot));
    for (int tick = 0; tick <= kTickCount; ++tick) {
        device.TextOut(x(kTickLabelOffset + kTickSpacing * tick), y(kTickLabelTop),
                       Label().Add(-kMinutesOrHoursPerTick[span] * tick).Text());
    }
    device.TextOut(x(kUnitLabelLeft), y(kTickLabelTop), kAxisUnit[span]);
    device.MoveTo(x(kOldestEnd), y(kBaseline + kFullScale));
    device.LineTo(x(kMarkEnd), y(kBaseline + kFullScale));

    device.SelectPen(onScreen != 0 ? whitePen.get() : blackPen.get());
    const auto pointAt = [&](int k) {
        return win::POINT{Coordinate(width + (static_cast<std::int64_t>(k) - kTraceRight) * u),
                          y(kBaseline + static_cast<std::int64_t>(points[k]))};
    };
    const win::POINT first = pointAt(0);
    device.MoveTo(first.x, first.y);
    for (int k = 0; k < kRingSlots; ++k) {
        const win::POINT to = pointAt(k);
        device.LineTo(to.x, to.y);
    }

    // Every selection is undone, so that a window's paint leaves its context as it found it.
    device.SelectPen(previousPen);
    device.SelectBrush(previousBrush);
    device.SelectFont(previousFont);
}

void PlotWindow::SetScreenScale() {
    scaleX = 1.0F;
    scaleY = 1.0F;
    unitX = 1;
    unitY = 1;
    onScreen = 1;
}

void PlotWindow::PrintPlot() {
    // One job at a time: a plot printed while another document goes out is not printed.
    if (toolkit::Printer::JobRunning()) {
        return;
    }
    const auto printer = std::make_unique<toolkit::Printer>();
    printer->StartDocument("Plot", this);
    onScreen = 0;
    // The window's extent is its client area at its last paint.
    scaleX = static_cast<float>(Width()) / static_cast<float>(ScreenWidth());
    unitX = static_cast<int>(static_cast<float>(printer->Width()) * scaleX / kPrintUnitsAcross);
    scaleY = static_cast<float>(Height()) / static_cast<float>(ScreenHeight());
    unitY = static_cast<int>(static_cast<float>(printer->Height()) * scaleY / kPrintUnitsUp);
    Draw(*printer);
    printer->NewPage();
    printer->EndDocument(this);
}

void PlotWindow::CopyPlot() {
    toolkit::MetaDevice picture(nullptr, ScreenWidth(), ScreenHeight());
    SetScreenScale();
    Draw(picture);
    const win::HMETAFILE metafile = picture.Close();
    toolkit::MetaDevice::CopyToClipboard(GetWindowHandle(), metafile, ScreenWidth(),
                                         ScreenHeight());
}

void PlotWindow::Redraw() {
    Invalidate();
    Update();
}

win::LRESULT PlotWindow::OnPaint(win::PAINTSTRUCT*) {
    SetScreenScale();
    Draw(*this);
    return 0;
}

win::LRESULT PlotWindow::OnDestroy() {
    return 0;
}

// Releases the drawing objects once, then asks the status dialog to delete this window. The
// object is gone when the send returns, so nothing of it is touched afterwards.
win::LRESULT PlotWindow::OnClose() {
    if (closed != 0) {
        return 0;
    }
    whiteBrush.reset();
    blackBrush.reset();
    whitePen.reset();
    blackPen.reset();
    greenPen.reset();
    font.reset();
    closed = 1;
    closingPlotSlot = slot;
    const win::HWND status = statusWindow;
    if (win::IsWindow(status) != win::FALSE) {
        win::SendMessageA(status, win::WM_COMMAND, kPlotClosing, 0);
    }
    return 0;
}

win::LRESULT PlotWindow::OnSetCursor() {
    win::SetCursor(win::LoadCursorA(nullptr, win::IDC_UPARROW));
    return 0;
}

win::LRESULT PlotWindow::OnCommand(int id) {
    if (id == kRefreshCommand) {
        Redraw();
    }
    return 0;
}

win::LRESULT PlotWindow::OnKeyUp(int virtualKey) {
    if (win::GetKeyState(win::VK_CONTROL) >= 0) {
        return 1;
    }
    switch (virtualKey) {
        case 'C':
            CopyPlot();
            return 0;
        case 'P':
            PrintPlot();
            return 0;
        case 'U':
            // The menu entry names this key for Update, so it redraws as Update does.
            Redraw();
            return 0;
        case 'Y':
            OnClose();
            return 0;
        default:
            return 1;
    }
}

win::LRESULT PlotWindow::OnSysCommand(int command) {
    switch (command) {
        case kRefreshCommand:
            Redraw();
            return 0;
        case kPrintCommand:
            PrintPlot();
            return 0;
        case kCopyCommand:
            CopyPlot();
            return 0;
        default:
            break;
    }
    // The low four bits of a system command are the windowing system's own.
    if ((command & 0xFFF0) == win::SC_CLOSE) {
        OnClose();
        return 0;
    }
    return DefaultProcessing();
}

// The class redraws the whole client area on every change of size, so the plot follows it.
win::LRESULT PlotWindow::OnSize(int, int) {
    return DefaultProcessing();
}

}  // namespace quorvel
