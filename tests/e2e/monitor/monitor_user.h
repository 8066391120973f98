// What a user does to the running monitor through the X server: clicking the panel's buttons and
// answering the selection dialogs they open, up to every window the panel offers (ten meters,
// ten plots and the statistics). The all-windows tests and the desk cost benchmark drive it so.
#pragma once

#include <string>

#include "harness/x_client.h"
#include "monitor/dialog_layout.h"

namespace e2e {

inline constexpr char kPanelName[] = "Quorvel via UDP/IP";
inline constexpr char kMeterName[] = "Targets M+E";
inline constexpr char kPlotName[] = "Last hour of HE";
inline constexpr char kStatisticsName[] = "Beam Availability Statistics";
inline constexpr DialogUnits kExitButton{33, 160, 28, 13};
inline constexpr DialogUnits kPrintButton{69, 160, 28, 13};
inline constexpr DialogUnits kAnalogButton{105, 160, 28, 13};
inline constexpr DialogUnits kHistoryButton{141, 160, 28, 13};
inline constexpr DialogUnits kSpecialButton{177, 160, 28, 13};
inline constexpr int kWindowsOfAKind = 10;

class MonitorUser {
  public:
    MonitorUser(XClient& user, Window statusPanel) : client(user), panel(statusPanel) {}

    // Clicks a point of a window given in its window coordinates.
    void ClickIn(Window window, int x, int y);
    // Waits for a box of that caption to have the keyboard and presses Return in it.
    bool AnswerWithReturn(const std::string& caption);
    // Brings the panel to the front and clicks one of its buttons.
    void PressPanelButton(DialogUnits button);

    // A button, then OK in the selection dialog it opens, until there are ten windows of the
    // kind; what went wrong, empty when all opened.
    std::string OpenTen(DialogUnits button, const std::string& selection, const std::string& name);
    // Ten meters, ten plots and the statistics; what went wrong, empty when all opened.
    std::string OpenEveryWindow();
    bool EveryWindowOpen() const;

  private:
    XClient& client;
    Window panel;
};

}  // namespace e2e
