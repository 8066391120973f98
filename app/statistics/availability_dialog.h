// The beam availability statistics window: per beamline how often the beam dropped out and for
// what share of the monitor's uptime it was there, with the uptime and the station's date and
// time. The status dialog opens it, refreshes it every 15 history steps and deletes it; the
// window only reads the counters and texts it is handed. It prints its figures as a short report
// and opens the message log in the text editor.
//
// A request to close (Exit, the cancel command, the close box) goes to the status dialog, which
// deletes the object before the request returns. While the report prints, the print job keeps
// the program's windows running; a request made then waits until the report is out.
#pragma once

#include <cstdint>
#include <memory>

#include "station/beam_channel.h"
#include "station/station_state.h"
#include "toolkit/dialog/modeless_dialog.h"

namespace toolkit {
class DrawingDevice;
class StaticText;
class Window;
}  // namespace toolkit

namespace quorvel {

class AvailabilityDialog : public toolkit::ModelessDialog {
  public:
    static constexpr int kTemplate = 8005;
    // Sent by the status dialog: show the counters as they are now.
    static constexpr int kRefreshCommand = 3003;
    // Sent to the status dialog: delete this window.
    static constexpr int kDeletionRequest = 3050;

    using StationText = char[kShortTextSize];
    using ChannelCounts = std::int32_t[kBeamChannelCount];

    // parent: the main window, which the dialog is centred over and which owns the print job's
    // abort dialog. The texts and counters are read whenever the window refreshes. Creates the
    // window; its initialisation runs within the construction.
    AvailabilityDialog(int templateNumber, toolkit::Window& parent,
                       const toolkit::Dialog& statusDialog, const StationText& dateText,
                       const StationText& timeText, const std::int32_t& uptimeSeconds,
                       const ChannelCounts& dropoutCount, const ChannelCounts& zeroSeconds);
    ~AvailabilityDialog() override;

    // Dropouts, availability, uptime, date and time from the counters and texts. Before the
    // first history step (uptime 0) the availability figures are left as they are.
    void Refresh();
    // The figures, refreshed, as a page of text on the default printer; nothing while another
    // job prints.
    void PrintReport();

  protected:
    win::INT_PTR OnInitDialog() override;
    win::INT_PTR OnCommand(int id, int code) override;
    win::INT_PTR OnSysCommand(int command) override;

  private:
    // Touches nothing of the object once the request is sent: it is gone by then.
    void RequestDeletion();
    void RefreshChannel(int channel);
    void RefreshUptime();
    void DrawReport(toolkit::DrawingDevice& page) const;

    std::unique_ptr<toolkit::StaticText> dropoutItems[kBeamChannelCount];
    std::unique_ptr<toolkit::StaticText> availabilityItems[kBeamChannelCount];
    std::unique_ptr<toolkit::StaticText> uptimeItem;
    std::unique_ptr<toolkit::StaticText> timeItem;
    std::unique_ptr<toolkit::StaticText> dateItem;
    win::HWND parentWindow;
    win::HWND statusWindow;
    toolkit::Window& printOwner;
    const StationText& dateSource;
    const StationText& timeSource;
    const std::int32_t& uptime;
    const ChannelCounts& dropouts;
    const ChannelCounts& zeroTime;
    char uptimeString[28] = {};
    // Percent of the uptime with beam, as last computed.
    float availability[kBeamChannelCount];
    bool printing = false;
    bool deletionRequested = false;
};

}  // namespace quorvel
