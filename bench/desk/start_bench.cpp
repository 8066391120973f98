// Start to the panel on the screen: from starting the monitor to its status panel mapped and
// drawn, on an X server of the benchmark's own (Xvfb). What "drawn" looks like is taken from a
// first start, once the panel holds still; every measured start then ends when the server shows
// exactly those pixels. The time to the panel mapped is counted too. QUORVEL_BENCH_MONITOR names
// another monitor program to time (another build's, say); by default it is this build's.
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/child_process.h"
#include "harness/udp_port.h"
#include "harness/xvfb_server.h"
#include "monitor/monitor_user.h"
#include "temp_folder.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// How often the benchmark looks: often enough to time a start to a fraction of a millisecond,
// seldom enough to leave the server and the monitor the processor.
constexpr auto kPollInterval = std::chrono::microseconds(250);
constexpr auto kStartLimit = std::chrono::seconds(10);

// The window's pixels as the server holds them; empty when it cannot be read.
std::vector<char> PixelsOf(const XClient& client, Window window) {
    const Geometry geometry = client.GeometryOf(window);
    XImage* image = XGetImage(client.Xlib(), window, 0, 0, static_cast<unsigned>(geometry.width),
                              static_cast<unsigned>(geometry.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<char> pixels(image->data,
                             image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) *
                                               image->height);
    XDestroyImage(image);
    return pixels;
}

// Whether the pixels show anything at all: a window not yet drawn is of one colour.
bool Drawn(const std::vector<char>& pixels) {
    constexpr std::size_t kPixel = 4;
    for (std::size_t at = kPixel; at + kPixel <= pixels.size(); at += kPixel) {
        if (std::memcmp(&pixels[at], pixels.data(), kPixel) != 0) {
            return true;
        }
    }
    return false;
}

std::string MonitorProgram() {
    const char* chosen = std::getenv("QUORVEL_BENCH_MONITOR");
    return chosen != nullptr && *chosen != '\0' ? chosen : QUORVEL_MONITOR_PROGRAM;
}

class MonitorStart {
  public:
    MonitorStart() : client(server.DisplayName()), port(std::to_string(FreeUdpPort())) {}

    bool Ready() const { return server.Running() && client.Connected(); }

    // Starts the monitor and waits for its panel to show and to hold still; what it shows then.
    std::vector<char> SettledPanel() {
        auto monitor = Launch();
        const Window panel = client.WaitForWindow(kPanelName);
        std::vector<char> settled;
        if (panel != None) {
            WaitUntil([&] {
                const std::vector<char> first = PixelsOf(client, panel);
                std::this_thread::sleep_for(Milliseconds(300));
                settled = PixelsOf(client, panel);
                return Drawn(settled) && settled == first;
            });
        }
        End(*monitor);
        return settled;
    }

    struct Times {
        double mappedSeconds;
        double drawnSeconds;
    };

    // One start, timed until the panel shows the pixels drawn; nothing when it did not in time.
    std::optional<Times> TimeOneStart(const std::vector<char>& drawn) {
        const Clock::time_point start = Clock::now();
        auto monitor = Launch();
        Window panel = None;
        while ((panel = client.FindShownWindow(kPanelName)) == None && InTime(start)) {
            std::this_thread::sleep_for(kPollInterval);
        }
        const Clock::time_point mapped = Clock::now();
        while (panel != None && PixelsOf(client, panel) != drawn && InTime(start)) {
            std::this_thread::sleep_for(kPollInterval);
        }
        const Clock::time_point shown = Clock::now();
        const bool inTime = panel != None && InTime(start);
        End(*monitor);
        if (!inTime) {
            return std::nullopt;
        }
        return Times{std::chrono::duration<double>(mapped - start).count(),
                     std::chrono::duration<double>(shown - start).count()};
    }

  private:
    static bool InTime(Clock::time_point start) { return Clock::now() - start < kStartLimit; }

    std::unique_ptr<ChildProcess> Launch() {
        // A port nobody sends to: the panel shows what it shows before the first datagram.
        return std::make_unique<ChildProcess>(
            program, std::vector<std::string>{port}, server.DisplayName(),
            folder.File("errors.txt"),
            LaunchSettings{folder.Path().string(),
                           {"QUORVEL_PROFILE=" + folder.File("win.ini"),
                            "QUORVEL_SOUND_DEVICE=null"}});
    }

    // The monitor ends at its next tick on SIGTERM; the benchmark does not wait that long.
    static void End(ChildProcess& monitor) {
        kill(monitor.Pid(), SIGKILL);
        monitor.WaitForExit();
    }

    XvfbServer server;
    XClient client;
    std::string program = MonitorProgram();
    std::string port;
    quorvel::testing::TempFolder folder;
};

void BM_StartToPanelDrawn(benchmark::State& run) {
    MonitorStart starts;
    if (!starts.Ready()) {
        run.SkipWithError("Xvfb did not start");
        return;
    }
    const std::vector<char> drawn = starts.SettledPanel();
    if (drawn.empty()) {
        run.SkipWithError("the status panel did not show");
        return;
    }
    double mapped = 0;
    for (auto _ : run) {
        const std::optional<MonitorStart::Times> times = starts.TimeOneStart(drawn);
        if (!times) {
            run.SkipWithError("a start did not show the drawn panel in time");
            return;
        }
        run.SetIterationTime(times->drawnSeconds);
        mapped += times->mappedSeconds;
    }
    run.counters["mapped_ms"] =
        benchmark::Counter(mapped * 1000, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_StartToPanelDrawn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace
}  // namespace e2e
