// The whole monitor, in-process, with every window it can open: ten meters, ten plots and the
// statistics window. A datagram almost a day ahead of the last one makes one tick catch up 86 399
// seconds of history, refreshing every plot and the statistics on their cadence on the way; what
// is measured is that whole tick: the datagram read and parsed, the catch-up with its synchronous
// repaints, the paints that follow, and every window presented.
//
// bench_catch_up runs it on the headless display, where presenting is making each shown window's
// picture; bench_catch_up_xvfb on an X server of its own, where the X11 display presents them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#if defined(QUORVEL_BENCH_ON_XVFB)
#include "harness/xvfb_server.h"
#endif

#include "core/idle_hook.h"
#include "display/headless_display.h"
#include "harness/script.h"
#include "harness/session.h"
#include "loopback_sender.h"
#include "program/quorvel_application.h"
#include "resource/module_registry.h"
#include "sample_datagrams.h"
#include "temp_folder.h"
#include "test_port.h"
#include "win/startup.h"
#include "win/user.h"
#include "window/window_painting.h"
#include "window/window_tree.h"

namespace quorvel {
namespace {

using harness::Session;
using Clock = std::chrono::steady_clock;

constexpr char kPanelCaption[] = "Quorvel via UDP/IP";
constexpr char kAnalogSelection[] = "Analog Display Selection";
constexpr char kHistorySelection[] = "History Display Selection";
constexpr char kStatisticsCaption[] = "Beam Availability Statistics";
constexpr int kExitButton = 201;
constexpr int kAnalogButton = 204;
constexpr int kHistoryButton = 205;
constexpr int kSpecialButton = 206;
constexpr int kTimeField = 2001;
constexpr int kFirstBeamline = 2050;
constexpr int kFirstSpan = 2070;
constexpr int kWindowsOfAKind = 10;
constexpr int kBeamlines = 5;
constexpr int kSpans = 4;
constexpr std::uint64_t kPatienceMs = 5000;

// A data datagram of 26 Oct 1995 at the time given, every beam on.
std::string DataAt(const std::string& time) {
    return testing::Datagram({{0, "D001Thu 26.Oct.1995 " + time},
                              {1, "Inj2 beam = 1480 uA"},
                              {2, "IP2 beam = 97 uA"},
                              {3, "NA beam = 19 uA"},
                              {4, "HE beam = 1420 uA"},
                              {5, "Inj1 beam = 101 uA"}},
                             8);
}

bool Shown(const char* caption) {
    const win::HWND window = Session::FindTopLevel(caption);
    return window != nullptr && win::IsWindowVisible(window) != win::FALSE;
}

void Press(const char* caption, int id) {
    Session::Click(Session::FindChild(Session::FindTopLevel(caption), id), {5, 5});
}

std::string PanelTime() {
    return Session::TextOf(Session::FindChild(Session::FindTopLevel(kPanelCaption), kTimeField));
}

// The paints that have reached the windows so far, as far as the headless display counts them.
long PaintsSoFar() {
    long paints = 0;
    for (const auto& [window, shown] : win::display::Headless().Windows()) {
        paints += shown.paints;
    }
    return paints;
}

// What presenting costs on a display without a server: the picture of every shown window made
// from what was drawn on it.
void RasteriseShownWindows() {
    for (const win::HWND window : win::window::Tree().TopLevels()) {
        if (win::IsWindowVisible(window) != win::FALSE) {
            if (win::gdi::WindowCanvas* canvas = win::window::CanvasOf(window)) {
                benchmark::DoNotOptimize(canvas->Pixels());
            }
        }
    }
}

// Where the windows show: the headless display, or an X server of the benchmark's own, which
// stays in use to the end of the run once selected.
bool SelectDisplay() {
#if defined(QUORVEL_BENCH_ON_XVFB)
    static e2e::XvfbServer server;
    static const bool selected = server.Running() &&
                                 setenv("DISPLAY", server.DisplayName().c_str(), 1) == 0 &&
                                 win::SelectDisplayFromEnvironment();
    return selected;
#else
    return true;
#endif
}

// The program on its command line in a folder of its own, a script acting on it meanwhile.
class MonitorRun {
  public:
    MonitorRun() {
        if (chdir(folder.Path().c_str()) != 0) {
            failure = "cannot enter " + folder.Path().string();
        }
        std::ofstream(folder.File("win.ini")) << "";
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
        setenv("QUORVEL_SOUND_DEVICE", "null", 1);
        setenv("LD_LIBRARY_PATH", QUORVEL_ANAMTR_FOLDER, 1);
        instance = win::resource::RegisterModuleResources(QuorvelModuleResources(),
                                                          win::resource::ModuleRole::Program);
        port.Release();
    }
    ~MonitorRun() { win::resource::UnregisterModuleResources(instance); }

    harness::Script& Script() { return script; }
    const testing::LoopbackSender& Sender() const { return sender; }
    int Port() const { return port.number; }

    // Runs the program until it ends; what went wrong, or empty.
    std::string Run() {
        script.Start(win::core::CurrentIdleHook());
        const int code = toolkit::ProgramEntry(QuorvelApplication::Create, instance, nullptr,
                                               port.Text().c_str(), win::SW_SHOWNORMAL);
        if (!script.Failure().empty()) {
            return script.Failure();
        }
        return code == 0 ? failure : "the program ended with " + std::to_string(code);
    }

  private:
    testing::TempFolder folder;
    Session session;
    harness::Script script{session.Clock()};
    testing::TestPort port;
    testing::LoopbackSender sender;
    win::HINSTANCE instance = nullptr;
    std::string failure;
};

// One selection dialog from a panel button, answered with the items given and OK.
void Select(harness::Script& script, int button, const char* caption, int beamline, int choice) {
    script.Then([button] { Press(kPanelCaption, button); })
        .WaitUntil([caption] { return Shown(caption); }, kPatienceMs, caption)
        .Then([caption, beamline, choice] {
            if (beamline != 0) {
                Press(caption, beamline);
                Press(caption, choice);
            }
            Press(caption, win::IDOK);
        })
        .WaitUntil([caption] { return !Shown(caption); }, kPatienceMs, "the selection's end");
}

// Ten meters as the selection offers them, ten plots of the spans that spanOf gives each slot,
// and the statistics.
template <typename SpanOf>
void OpenEveryWindow(harness::Script& script, SpanOf spanOf) {
    script.WaitUntil([] { return Shown(kPanelCaption); }, kPatienceMs, "the panel");
    for (int slot = 0; slot < kWindowsOfAKind; ++slot) {
        Select(script, kAnalogButton, kAnalogSelection, 0, 0);
    }
    for (int slot = 0; slot < kWindowsOfAKind; ++slot) {
        Select(script, kHistoryButton, kHistorySelection, kFirstBeamline + slot % kBeamlines,
               kFirstSpan + spanOf(slot));
    }
    script.Then([] { Press(kPanelCaption, kSpecialButton); })
        .WaitUntil([] { return Shown(kStatisticsCaption); }, kPatienceMs, "the statistics");
}

// Each iteration: a datagram at midnight (one tick, one step or none), then one at 23:59:59,
// whose tick is timed from the datagram's sending to the queue's running dry.
class FullDayIterations {
  public:
    FullDayIterations(benchmark::State& benchmarkState, MonitorRun& monitorRun)
        : state(benchmarkState), monitor(monitorRun) {}

    // Called whenever the program is idle; true once the benchmark has run enough iterations.
    bool Step() {
        switch (phase) {
            case Phase::Begin:
                if (!state.KeepRunning()) {
                    Report();
                    return true;
                }
                monitor.Sender().Send(monitor.Port(), DataAt("00:00:00"));
                phase = Phase::AtMidnight;
                return false;
            case Phase::AtMidnight:
                if (PanelTime() == "00:00:00") {
                    RasteriseShownWindows();
                    paintsBefore = PaintsSoFar();
                    sent = Clock::now();
                    monitor.Sender().Send(monitor.Port(), DataAt("23:59:59"));
                    phase = Phase::AtDayEnd;
                }
                return false;
            case Phase::AtDayEnd:
                if (PanelTime() == "23:59:59") {
                    RasteriseShownWindows();
                    const double seconds =
                        std::chrono::duration<double>(Clock::now() - sent).count();
                    state.SetIterationTime(seconds);
                    totalSeconds += seconds;
                    totalPaints += PaintsSoFar() - paintsBefore;
                    phase = Phase::Begin;
                    return Step();
                }
                return false;
        }
        return true;
    }

  private:
    enum class Phase { Begin, AtMidnight, AtDayEnd };

    // The paints of a timed tick, and what each cost with everything else the tick did.
    void Report() {
        const double ticks = static_cast<double>(state.iterations());
        if (ticks > 0 && totalPaints > 0) {
            state.counters["paints"] = static_cast<double>(totalPaints) / ticks;
            state.counters["us_per_paint"] = totalSeconds * 1e6 / static_cast<double>(totalPaints);
        }
    }

    benchmark::State& state;
    MonitorRun& monitor;
    Phase phase = Phase::Begin;
    Clock::time_point sent;
    long paintsBefore = 0;
    long totalPaints = 0;
    double totalSeconds = 0;
};

template <typename SpanOf>
void CatchUpFullDay(benchmark::State& state, SpanOf spanOf) {
    if (!SelectDisplay()) {
        state.SkipWithError("no X server to show the windows on");
        return;
    }
    MonitorRun monitor;
    harness::Script& script = monitor.Script();
    OpenEveryWindow(script, spanOf);
    FullDayIterations iterations(state, monitor);
    // Each full day takes far less than an hour of the manual clock's ticks.
    script.WaitUntil([&] { return iterations.Step(); }, 3'600'000ULL * 1000, "the iterations")
        .Then([] { Press(kPanelCaption, kExitButton); })
        .WaitUntil([] { return Shown("Quorvel"); }, kPatienceMs, "the quit question")
        .Then([] { Press("Quorvel", win::IDYES); })
        .Wait(kPatienceMs);
    if (const std::string failure = monitor.Run(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
    }
}

// Span 0 everywhere: a refresh of every plot every 15 steps, the most there can be.
void BM_CatchUpFullDaySixMinutes(benchmark::State& state) {
    CatchUpFullDay(state, [](int) { return 0; });
}
// The spans in turn: six minutes, an hour, 12 hours, 72 hours.
void BM_CatchUpFullDayMixedSpans(benchmark::State& state) {
    CatchUpFullDay(state, [](int slot) { return slot % kSpans; });
}

BENCHMARK(BM_CatchUpFullDaySixMinutes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatchUpFullDayMixedSpans)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel
