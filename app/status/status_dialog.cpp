#include "status/status_dialog.h"

#include "program/main_window.h"
#include "program/quit_signal.h"
#include "toolkit/application/application.h"
#include "toolkit/menu/menu.h"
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
      port(listeningPort),
      statusSocket(SenderFilter::FromText(StatusSocket::SendersFromProfile())),
      heartbeat(panel) {
    Show();
}

// The static texts go first; the socket closes with its member, before the dialog's own parts.
StatusDialog::~StatusDialog() {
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
}

win::INT_PTR StatusDialog::OnCommand(int id, int) {
    switch (id) {
        case kExitCommand:
            ConfirmQuit();
            break;
        // The status report, the meters, the plots and the statistics window, and the close
        // requests of those windows, come with the windows themselves; until then these
        // buttons do nothing.
        case kPrintCommand:
        case kAnalogCommand:
        case kHistoryCommand:
        case kSpecialCommand:
        case kStatisticsClosing:
        case kMeterClosing:
        case kPlotClosing:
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

void StatusDialog::ConfirmQuit() {
    const toolkit::MessageDialog question(kQuitConfirmationTemplate, *this,
                                          "Do you really want to quit ?");
    if (question.GetResult() == 1) {
        quitRequested = true;
    }
}

win::INT_PTR StatusDialog::OnTimer(unsigned timerId) {
    if (timerId == kTickTimer) {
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
    Close();
}

// The plots, the statistics window and the meters are opened by the buttons above; until they
// exist there is nothing to refresh or to hand the currents to.
void StatusDialog::RefreshPlots(SpanSet) {}

void StatusDialog::RefreshStatistics() {}

void StatusDialog::UpdateMeters() {}

}  // namespace quorvel
