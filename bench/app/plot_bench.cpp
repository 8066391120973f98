// The cost of a plot's refresh: command 3003 invalidates the window and repaints it at once, as
// the history sends it during a catch-up (about 57 600 of them for a full day with ten plots).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "harness/session.h"
#include "plot/plot_window.h"
#include "toolkit/window/test_application.h"
#include "win/user.h"

namespace {

void BM_PlotRefresh(benchmark::State& state) {
    harness::Session session;
    toolkit_test::TestApplication application;
    std::int32_t next = 0;
    std::int32_t last = 359;
    std::int32_t samples[360];
    for (int index = 0; index < 360; ++index) {
        samples[index] = 1000 + (index * 37) % 500;
    }
    char date[30] = "Mon 25.Oct.1995";
    char time[30] = "12:00:00";
    std::vector<std::unique_ptr<quorvel::PlotWindow>> plots;
    for (int slot = 0; slot < 10; ++slot) {
        plots.push_back(std::make_unique<quorvel::PlotWindow>(
            win::SW_SHOWNORMAL, "Last hour of HE", 100 + 10 * slot, 100 + 10 * slot, 380, 200,
            next, last, samples, slot, quorvel::kSpanOneHour, date, time, nullptr));
    }
    session.Pump();
    std::size_t refreshed = 0;
    for (auto _ : state) {
        win::SendMessageA(plots[refreshed % plots.size()]->GetWindowHandle(), win::WM_COMMAND,
                          quorvel::PlotWindow::kRefreshCommand, 0);
        ++refreshed;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(refreshed));
    plots.clear();
}
BENCHMARK(BM_PlotRefresh);

}  // namespace
