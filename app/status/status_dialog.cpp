#include "status/status_dialog.h"

#include "meter/analog_meter_dialog.h"
#include "plot/history_select_dialog.h"
#include "plot/plot_window.h"
#include "program/main_window.h"
#include "program/quit_signal.h"
#include "select/analog_select_dialog.h"
#include "select/selection_dialog.h"
#include "statistics/availability_dialog.h"
#include "status/status_report.h"
#include "toolkit/application/application.h"
#include "toolkit/menu/menu.h"
#include "toolkit/printing/printer.h"
#include "toolkit/standard/message_dialog.h"
#include "win/user.h"

namespace quorvel {

namespace {

constexpr int kQuitConfirmationTemplate = 5001;
constexpr int kAboutTemplate = 5002;
constexpr int kProgramIcon = 1002;
constexpr const char* kStartupCaption = "Quorvel";

// The buttons of the panel and the requests of the windows it opens.
enum Command : int {
    kExitCommand = 201,
    kPrintCommand = 202,
    kAnalogCommand = 204,
    kHistoryCommand = 205,
    kSpecialCommand = 206,
    kStatisticsClosing = 3050,
    kMeterClosing = 3051,
    kPlotClosing = 3052,
};

void ShowStartupMessage(const std::string& message) {
    win::MessageBoxA(nullptr, message.c_str(), kStartupCaption, win::MB_OK);
}

}  // namespace

StatusDialog::StatusDialog(MainWindow& mainWindow, int listeningPort)
    : ModalDialog(kTemplate, &mainWindow),
      owner(mainWindow),
      port(listeningPort),
      statusSocket(SenderFilter::FromText(StatusSocket::SendersFromProfile()),
                   MulticastGroup::FromText(StatusSocket::GroupFromProfile())),
      heartbeat(panel),
      plots(heartbeat.History().Rings(), heartbeat.State()) {
    Show();
}

// The windows it opened go first: the meters, then the plots, then the statistics. Then the
// static texts; the socket closes with its member, before the dialog's own parts.
StatusDialog::~StatusDialog() {
    meters.CloseAll();
    plots.CloseAll();
    availabilityDialog.reset();
    panel.Detach();
}

win::INT_PTR StatusDialog::OnInitDialog() {
    AdaptSystemMenu();
    SetIcon(win::LoadIconA(toolkit::Application::Instance(), win::MAKEINTRESOURCEA(kProgramIcon)));
    quitRequested = false;
    heartbeat.Reset();
    heartbeat.CreateLog();
    panel.Attach(*this);
    SetUpSocket();
    // The clock, the log and the history run in the unconnected mode as well.
    win::SetTimer(GetWindowHandle(), kTickTimer, kTickPeriodMs, nullptr);
    return 0;
}

// The dialog can be neither closed nor maximised from its frame: only Exit ends it.
void StatusDialog::AdaptSystemMenu() {
    toolkit::SystemMenu menu(this);
    menu.AppendSeparator();
    menu.Append(kAboutCommand, "&About Quorvel...");
    menu.Disable(win::SC_CLOSE);
    menu.Disable(win::SC_MAXIMIZE);
}

void StatusDialog::SetUpSocket() {
    connected = false;
    const std::string failure = statusSocket.SetUp(port, GetWindowHandle());
    if (failure.empty()) {
        connected = true;
    } else {
        ShowStartupMessage(failure);
    }
    if (const std::string rejected = statusSocket.RejectedSendersNotice(); !rejected.empty()) {
        ShowStartupMessage(rejected);
    }
    if (!statusSocket.GroupNotice().empty()) {
        ShowStartupMessage(statusSocket.GroupNotice());
    }
}

win::INT_PTR StatusDialog::OnCommand(int id, int) {
    switch (id) {
        case kExitCommand:
            ConfirmQuit();
            break;
        case kPrintCommand:
            PrintReport();
            break;
        case kAnalogCommand:
            OpenMeter();
            break;
        case kMeterClosing:
            meters.Close(closingMeterSlot);
            break;
        case kHistoryCommand:
            OpenPlot();
            break;
        case kPlotClosing:
            plots.Close(closingPlotSlot);
            break;
        case kSpecialCommand:
            OpenStatistics();
            break;
        case kStatisticsClosing:
            // The window asked from within its own handler, which touches nothing of it after.
            availabilityDialog.reset();
            break;
        default:
            // 203, and 1 and 2 that Enter and Escape send: nothing.
            break;
    }
    return 0;
}

win::INT_PTR StatusDialog::OnSysCommand(int command) {
    if (command == kAboutCommand) {
        toolkit::MessageDialog about(kAboutTemplate, *this, nullptr);
    }
    // The dialog manager goes on with its own handling: move, minimise, restore.
    return 0;
}

// The job's abort procedure keeps the panel running while the page goes out, so Print can be
// pressed again meanwhile: that request is ignored.
void StatusDialog::PrintReport() {
    if (toolkit::Printer::JobRunning()) {
        return;
    }
    auto* printer = new toolkit::Printer();
    printer->StartDocument("Output", &owner);
    DrawStatusReport(panel, *printer);
    printer->NewPage();
    printer->EndDocument(&owner);
    delete printer;
}

// The selection runs modally within its construction; its choice names the meter.
void StatusDialog::OpenMeter() {
    const AnalogSelectDialog selection(AnalogSelectDialog::kTemplate, owner);
    meters.Open(selection.GetResult(), owner, *this);
}

void StatusDialog::OpenPlot() {
    const HistorySelectDialog historySelect(HistorySelectDialog::kTemplate, owner);
    plots.Open(historySelect.GetResult(), GetWindowHandle());
}

// The open one stays as it is, wherever the user has moved it.
void StatusDialog::OpenStatistics() {
    if (availabilityDialog != nullptr) {
        return;
    }
    const StationState& state = heartbeat.State();
    const AvailabilityCounters& counters = heartbeat.History().Counters();
    availabilityDialog = std::make_unique<AvailabilityDialog>(
        AvailabilityDialog::kTemplate, owner, *this, state.dateText, state.timeText,
        counters.uptimeSeconds, counters.dropoutCount, counters.zeroSeconds);
    // A window that could not be made is none open: Special may try again.
    if (availabilityDialog->GetWindowHandle() == nullptr) {
        availabilityDialog.reset();
    }
}

void StatusDialog::ConfirmQuit() {
    const toolkit::MessageDialog question(kQuitConfirmationTemplate, *this,
                                          "Do you really want to quit ?");
    if (question.GetResult() == 1) {
        quitRequested = true;
    }
}

win::INT_PTR StatusDialog::OnTimer(unsigned timerId) {
    if (timerId == kTickTimer) {
        EndQuitWatch();
        Tick();
    }
    if (quitRequested || QuitSignalled()) {
        EndRun();
    }
    return 0;
}

void StatusDialog::Tick() {
    // Port 0 asks for no connection. An unconnected socket is not read: one whose selection
    // failed would still block.
    if (port == 0) {
        connected = false;
    }
    StatusSocket::Buffer datagram;
    const bool received = connected && statusSocket.Receive(datagram) >= 0;
    const int entriesBefore = heartbeat.Log().EntriesWritten();
    heartbeat.Tick(received ? datagram : nullptr, connected, *this);
    // A change the control system reports is seen as well as heard: a panel that is not in
    // front asks for attention until it is activated. The unconnected mode's notices do not.
    if (received && heartbeat.Log().EntriesWritten() != entriesBefore) {
        Flash();
    }
}

void StatusDialog::EndRun() {
    win::KillTimer(GetWindowHandle(), kTickTimer);
    if (const win::HWND box = win::GetWindow(GetWindowHandle(), win::GW_ENABLEDPOPUP)) {
        win::SendMessageA(box, win::WM_CLOSE, 0, 0);
    }
    // The selection dialogs run over the main window, not over the panel.
    SelectionDialog::CancelRunning();
    // A running job ends without a word, and the quit message ends whatever modal loop runs
    // under the panel's own (a box the printing services opened, a spooler waited for), each
    // handing it on outward.
    toolkit::Printer::AbortRunningJob();
    win::PostQuitMessage(0);
    Close();
}

void StatusDialog::RefreshPlots(SpanSet dueSpans) {
    plots.Refresh(dueSpans);
}

void StatusDialog::RefreshStatistics() {
    if (availabilityDialog != nullptr) {
        win::SendMessageA(availabilityDialog->GetWindowHandle(), win::WM_COMMAND,
                          AvailabilityDialog::kRefreshCommand, 0);
    }
}

void StatusDialog::UpdateMeters() {
    meters.Update(heartbeat.State().beamCurrent);
}

}  // namespace quorvel
