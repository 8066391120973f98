/*
 * Turns panel buttons and window points into clicks and key presses, and waits on the X server for
 * their effect before going on. OpenEveryWindow opens the meters, then the plots, then the
 * statistics, and stops at the first failure, which it returns as text. The meters and plots go
 * through OpenTen, which presses the button and answers the dialog once per window.
 */
#include "monitor/monitor_user.h"

#include <X11/keysym.h>

namespace e2e {

void MonitorUser::ClickIn(Window window, int x, int y) {
    // Asked anew for each click, so a window that has moved is still hit: at 300,200 the point
    // 10,5 is clicked at 310,205.
    const Geometry geometry = client.GeometryOf(window);
    client.Click(geometry.x + x, geometry.y + y);
}

bool MonitorUser::AnswerWithReturn(const std::string& caption) {
    const Window box = client.WaitForWindow(caption);
    // Return goes to the window with the focus, so typing before the box has it would miss the
    // box.
    if (box == None || !WaitUntil([&] { return client.FocusedWindow() == box; })) {
        return false;
    }
    client.TypeKey(XK_Return);
    return client.WaitForMapped(box, false);
}

void MonitorUser::PressPanelButton(DialogUnits button) {
    // Windows opened earlier may cover the panel and would take the click.
    client.Raise(panel);
    const Geometry geometry = client.GeometryOf(panel);
    const PixelRect item = DialogLayout::StatusPanel(geometry.width, geometry.height).Item(button);
    ClickIn(panel, item.CenterX(), item.CenterY());
}

std::string MonitorUser::OpenTen(DialogUnits button, const std::string& selection,
                                 const std::string& name) {
    // Starts from what is shown: with three there, it opens numbers 4 to 10; with ten, none.
    for (int count = client.CountShownWindows(name); count < kWindowsOfAKind; ++count) {
        const std::string window = name + " " + std::to_string(count + 1);
        PressPanelButton(button);
        if (!AnswerWithReturn(selection)) {
            return selection + " did not take Return for " + window;
        }
        if (!WaitUntil([&] { return client.CountShownWindows(name) == count + 1; })) {
            return window + " did not show";
        }
    }
    return {};
}

std::string MonitorUser::OpenEveryWindow() {
    std::string failure = OpenTen(kAnalogButton, "Analog Display Selection", kMeterName);
    if (failure.empty()) {
        failure = OpenTen(kHistoryButton, "History Display Selection", kPlotName);
    }
    if (failure.empty()) {
        PressPanelButton(kSpecialButton);
        if (client.WaitForWindow(kStatisticsName) == None) {
            failure = std::string(kStatisticsName) + " did not show";
        }
    }
    return failure;
}

// The counts must match exactly, so an eleventh meter also gives false.
bool MonitorUser::EveryWindowOpen() const {
    return client.CountShownWindows(kMeterName) == kWindowsOfAKind &&
           client.CountShownWindows(kPlotName) == kWindowsOfAKind &&
           client.CountShownWindows(kStatisticsName) == 1;
}

}  // namespace e2e
