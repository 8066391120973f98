#include "statistics/availability_dialog.h"

#include <cstdio>

#include "toolkit/application/application.h"
#include "toolkit/controls/static_text.h"
#include "toolkit/drawing/center_window.h"
#include "toolkit/menu/menu.h"
#include "toolkit/printing/printer.h"
#include "toolkit/window/window.h"
#include "win/kernel.h"

namespace quorvel {

namespace {

constexpr int kProgramIcon = 1002;

// The window's items and commands.
constexpr int kUptimeItem = 3000;
constexpr int kDateItem = 3001;
constexpr int kTimeItem = 3002;
constexpr int kFirstAvailabilityItem = 3010;
constexpr int kFirstDropoutItem = 3020;
enum Command : int {
    kExitCommand = 1,
    kCancelCommand = 2,
    kPrintCommand = 202,
    kMessagesCommand = 203,
};

// The message log of the working directory in the text editor. The name is the log's in lower
// case: the platform finds the file in any letter case.
constexpr char kOpenMessageLog[] = "notepad quorvel.txt";

// What the template shows for each channel until the first history step has been counted.
constexpr float kTemplateAvailability = 100.0F;

// The printed report: lines at multiples of a sixtieth of the page height, in the page's own
// fixed-pitch font, so that blanks line the columns up.
constexpr char kDocumentName[] = "Output";
constexpr int kLinesPerPage = 60;
constexpr int kTitleLine = 2;
constexpr int kUptimeLine = 6;
constexpr int kHeadingLine = 10;
constexpr int kFirstChannelLine = 12;  // then every second line
constexpr const char* kReportNames[kBeamChannelCount] = {"   Inj1: ", "   Inj2: ", "   IP2:  ",
                                                         "   HE:   ", "   NA:   "};

constexpr std::int32_t kSecondsPerDay = 86400;
constexpr std::int32_t kSecondsPerHour = 3600;
constexpr std::int32_t kSecondsPerMinute = 60;

}  // namespace

AvailabilityDialog::AvailabilityDialog(int templateNumber, toolkit::Window& parent,
                                       const toolkit::Dialog& statusDialog,
                                       const StationText& dateText, const StationText& timeText,
                                       const std::int32_t& uptimeSeconds,
                                       const ChannelCounts& dropoutCount,
                                       const ChannelCounts& zeroSeconds)
    : ModelessDialog(templateNumber, &parent),
      parentWindow(parent.GetWindowHandle()),
      statusWindow(statusDialog.GetWindowHandle()),
      printOwner(parent),
      dateSource(dateText),
      timeSource(timeText),
      uptime(uptimeSeconds),
      dropouts(dropoutCount),
      zeroTime(zeroSeconds) {
    for (float& percent : availability) {
        percent = kTemplateAvailability;
    }
    Show();
}

// The static texts go first; the items stay with the window, which is closed once.
AvailabilityDialog::~AvailabilityDialog() {
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        dropoutItems[channel].reset();
        availabilityItems[channel].reset();
    }
    uptimeItem.reset();
    timeItem.reset();
    dateItem.reset();
    Close();
}

win::INT_PTR AvailabilityDialog::OnInitDialog() {
    toolkit::CenterWindow(parentWindow, GetWindowHandle());
    toolkit::SystemMenu(this).Disable(win::SC_MAXIMIZE);
    SetIcon(win::LoadIconA(toolkit::Application::Instance(), win::MAKEINTRESOURCEA(kProgramIcon)));
    uptimeItem = std::make_unique<toolkit::StaticText>(kUptimeItem, *this);
    timeItem = std::make_unique<toolkit::StaticText>(kTimeItem, *this);
    dateItem = std::make_unique<toolkit::StaticText>(kDateItem, *this);
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        dropoutItems[channel] =
            std::make_unique<toolkit::StaticText>(kFirstDropoutItem + channel, *this);
        availabilityItems[channel] =
            std::make_unique<toolkit::StaticText>(kFirstAvailabilityItem + channel, *this);
    }
    Refresh();
    return 0;
}

win::INT_PTR AvailabilityDialog::OnCommand(int id, int) {
    switch (id) {
        case kExitCommand:
        case kCancelCommand:
            RequestDeletion();
            break;
        case kPrintCommand:
            PrintReport();
            break;
        case kMessagesCommand:
            // Without an editor the log simply does not open.
            win::WinExec(kOpenMessageLog, win::SW_SHOW);
            break;
        case kRefreshCommand:
            Refresh();
            break;
        default:
            break;
    }
    return 0;
}

win::INT_PTR AvailabilityDialog::OnSysCommand(int command) {
    // The low four bits of a system command are the windowing system's own.
    if ((command & 0xFFF0) == win::SC_CLOSE) {
        RequestDeletion();
        return 1;
    }
    return 0;
}

void AvailabilityDialog::RequestDeletion() {
    // The report on the stack still needs the object.
    if (printing) {
        deletionRequested = true;
        return;
    }
    const win::HWND status = statusWindow;
    if (win::IsWindow(status) != win::FALSE) {
        win::SendMessageA(status, win::WM_COMMAND, kDeletionRequest, 0);
    }
}

void AvailabilityDialog::Refresh() {
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        RefreshChannel(channel);
    }
    RefreshUptime();
    timeItem->SetText(timeSource);
    dateItem->SetText(dateSource);
}

void AvailabilityDialog::RefreshChannel(int channel) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", dropouts[channel]);
    dropoutItems[channel]->SetText(text);
    if (uptime > 0) {
        availability[channel] = static_cast<float>(
            (1.0 - static_cast<double>(zeroTime[channel]) / static_cast<double>(uptime)) * 100.0);
        std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(availability[channel]));
        availabilityItems[channel]->SetText(text);
    }
}

void AvailabilityDialog::RefreshUptime() {
    const std::int32_t u = uptime;
    const std::int32_t days = u / kSecondsPerDay;
    const std::int32_t hours = (u - kSecondsPerDay * days) / kSecondsPerHour;
    const std::int32_t minutes =
        (u - kSecondsPerDay * days - kSecondsPerHour * hours) / kSecondsPerMinute;
    const std::int32_t seconds =
        u - kSecondsPerDay * days - kSecondsPerHour * hours - kSecondsPerMinute * minutes;
    std::snprintf(uptimeString, sizeof uptimeString, "%d %02d:%02d:%02d", days, hours, minutes,
                  seconds);
    uptimeItem->SetText(uptimeString);
}

// The print job's abort procedure keeps the windows running while the page goes out: a refresh
// may come meanwhile, and a request to close is held until the job is over.
void AvailabilityDialog::PrintReport() {
    if (toolkit::Printer::JobRunning()) {
        return;
    }
    printing = true;
    auto* printer = new toolkit::Printer();
    printer->StartDocument(kDocumentName, &printOwner);
    Refresh();
    DrawReport(*printer);
    printer->NewPage();
    printer->EndDocument(&printOwner);
    delete printer;
    printing = false;
    // Last: the object is gone once the request is answered.
    if (deletionRequested) {
        RequestDeletion();
    }
}

void AvailabilityDialog::DrawReport(toolkit::DrawingDevice& page) const {
    const int step = page.Height() / kLinesPerPage;
    char line[128];
    page.TextOut(0, kTitleLine * step, "    Beam Availability Statistics");
    std::snprintf(line, sizeof line, "%s %s Uptime: %s", dateSource, timeSource, uptimeString);
    page.TextOut(0, kUptimeLine * step, line);
    page.TextOut(0, kHeadingLine * step, "          Outs    Available");
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        std::snprintf(line, sizeof line, "%s%5d  %8.1f %%", kReportNames[channel],
                      dropouts[channel], static_cast<double>(availability[channel]));
        page.TextOut(0, (kFirstChannelLine + 2 * channel) * step, line);
    }
}

}  // namespace quorvel
