// The status panel, the monitor's visible main window and its heartbeat. The dialog owns the UDP
// socket and everything the datagrams leave behind; every timer tick it reads at most one
// datagram, lets the parser update the panel, the station's state and the log, and advances the
// station clock and the history. Without a connection it feeds itself from the computer's clock
// and says so. Constructing it runs it modally until the user has quit.
#pragma once

#include <memory>

#include "history/history_observer.h"
#include "plot/plot_table.h"
#include "status/meter_table.h"
#include "status/panel_fields.h"
#include "status/status_heartbeat.h"
#include "status/status_socket.h"
#include "toolkit/dialog/modal_dialog.h"

namespace quorvel {

class AvailabilityDialog;
class MainWindow;

class StatusDialog : public toolkit::ModalDialog, private HistoryObserver {
  public:
    static constexpr int kTemplate = 8009;
    static constexpr unsigned kTickTimer = 2;
    static constexpr win::UINT kTickPeriodMs = 985;
    static constexpr int kAboutCommand = 101;

    // port 0 selects the unconnected mode. Returns when the dialog has ended.
    StatusDialog(MainWindow& owner, int port);
    ~StatusDialog() override;

  protected:
    win::INT_PTR OnInitDialog() override;
    win::INT_PTR OnCommand(int id, int code) override;
    win::INT_PTR OnSysCommand(int command) override;
    win::INT_PTR OnTimer(unsigned timerId) override;

  private:
    void AdaptSystemMenu();
    // The status report on the default printer; nothing while another job runs.
    void PrintReport();
    void SetUpSocket();
    void Tick();
    void ConfirmQuit();
    // Ends the dialog after a confirmed Exit or a quit signal; a box still open over the panel
    // is closed first, as if dismissed.
    void EndRun();
    void OpenMeter();
    // The History button: the selection, then the plot it asks for.
    void OpenPlot();
    // Special: the statistics window, when none is open.
    void OpenStatistics();

    // What the history asks for while it advances.
    void RefreshPlots(SpanSet dueSpans) override;
    void RefreshStatistics() override;
    void UpdateMeters() override;

    MainWindow& owner;
    int port;
    bool connected = false;
    bool quitRequested = false;
    PanelFields panel;
    StatusSocket statusSocket;
    StatusHeartbeat heartbeat;
    MeterTable meters;
    PlotTable plots;
    // The statistics window while it is open; it reads the heartbeat's texts and counters.
    std::unique_ptr<AvailabilityDialog> availabilityDialog;
};

}  // namespace quorvel
