// bench_open_every_window: on the X server of $DISPLAY, waits for the monitor's status panel and
// opens every window it offers (ten meters, ten plots, the statistics) as a user would, through
// XTest. bench/desk_cost.sh uses it for its run with every window open.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "monitor/monitor_user.h"

int main() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fputs("bench_open_every_window: no X display: DISPLAY is not set\n", stderr);
        return 1;
    }
    e2e::XClient client(display);
    if (!client.Connected()) {
        std::fprintf(stderr, "bench_open_every_window: cannot open the X display %s\n", display);
        return 1;
    }
    const Window panel = client.WaitForWindow(e2e::kPanelName);
    if (panel == None) {
        std::fputs("bench_open_every_window: the status panel did not show\n", stderr);
        return 1;
    }
    const std::string failure = e2e::MonitorUser(client, panel).OpenEveryWindow();
    if (!failure.empty()) {
        std::fprintf(stderr, "bench_open_every_window: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
