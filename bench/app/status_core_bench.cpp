// The status core's hot paths: one datagram per tick, one history step per second of station time,
// and the catch-up after a long gap, which must fit in one tick with room for the windows it
// refreshes.
#include <benchmark/benchmark.h>

#include "datagram/datagram_parser.h"
#include "history/station_history.h"
#include "recorded_panel.h"
#include "sample_datagrams.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

class IdleObserver final : public HistoryObserver {
  public:
    void RefreshPlots(SpanSet dueSpans) override { benchmark::DoNotOptimize(dueSpans); }
    void RefreshStatistics() override {}
    void UpdateMeters() override {}
};

void ParseRepeatedly(benchmark::State& run, const std::string& datagram) {
    testing::TempFolder folder;
    StationState state;
    state.Reset();
    testing::RecordedPanel panel;
    MessageLog log(folder.File("Quorvel.Txt"));
    DatagramParser parser(state, panel, log);
    parser.ParseDatagram(datagram.c_str());  // a status text logs its lines once, then no more
    for (auto _ : run) {
        parser.ParseDatagram(datagram.c_str());
        benchmark::DoNotOptimize(state);
    }
}

void BM_ParseStatusPage(benchmark::State& run) {
    ParseRepeatedly(run, testing::StatusPage());
}
void BM_ParseStatusText(benchmark::State& run) {
    ParseRepeatedly(run, testing::StatusText());
}
void BM_ParseData(benchmark::State& run) {
    ParseRepeatedly(run, testing::DataDatagram());
}

void BM_AdvanceOneSecond(benchmark::State& run) {
    StationHistory history;
    history.Reset();
    IdleObserver observer;
    const BeamCurrents currents = {100, 1500, 98, 1450, 20};
    for (auto _ : run) {
        history.AdvanceOneSecond(currents, observer);
    }
    benchmark::DoNotOptimize(history.Rings());
}

// A monitor that saw 00:00:00 and then, after a gap, 23:59:59: 86 399 steps in one tick.
void BM_CatchUpFullDay(benchmark::State& run) {
    StationHistory history;
    IdleObserver observer;
    const BeamCurrents currents = {100, 1500, 98, 1450, 20};
    const char start[kShortTextSize] = "00:00:00";
    const char end[kShortTextSize] = "23:59:59";
    for (auto _ : run) {
        history.Reset();
        history.Tick(start, currents, observer);
        history.Tick(end, currents, observer);
        benchmark::DoNotOptimize(history.Rings());
    }
    run.counters["steps"] = history.Counters().uptimeSeconds - 1;
}

BENCHMARK(BM_ParseStatusPage);
BENCHMARK(BM_ParseStatusText);
BENCHMARK(BM_ParseData);
BENCHMARK(BM_AdvanceOneSecond);
BENCHMARK(BM_CatchUpFullDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel
