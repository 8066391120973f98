// The editor on a long message log: a 10 MB file of the log's lines (CR LF) and the same with
// bare LFs, loaded into the real editor window, scrolled to the end as Ctrl+End does and painted
// there; and typing at its end. On the headless display.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/session.h"
#include "notepad_window.h"
#include "toolkit/application/application.h"
#include "win/startup.h"

namespace {

using namespace win;

constexpr std::size_t kLogBytes = 10 * 1024 * 1024;

class BenchApplication final : public toolkit::Application {
  public:
    BenchApplication()
        : Application(RegisterProgramResources(QuorvelModuleResources()), nullptr, "", SW_SHOW) {}
    int Run() override { return 0; }
};

// A log of status-line changes as the monitor writes it.
std::string WriteLog(const char* lineEnd) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quorvel-bench-log-" + std::to_string(getpid()) +
                               (lineEnd[1] != '\0' ? "-dos.txt" : "-unix.txt")))
                                 .string();
    std::ofstream log(path, std::ios::binary);
    std::size_t written = 0;
    for (int entry = 0; written < kLogBytes; ++entry) {
        char line[128];
        const int length = std::snprintf(
            line, sizeof line, "18.12.2026 %02d:%02d:%02d  Ring: beam %d \xB5" "A, injection %s%s",
            entry / 3600 % 24, entry / 60 % 60, entry % 60, entry % 2000,
            entry % 7 == 0 ? "off" : "on", lineEnd);
        log.write(line, length);
        written += static_cast<std::size_t>(length);
    }
    return path;
}

void LoadAndShowTheEnd(benchmark::State& state, const char* lineEnd) {
    harness::Session session;
    BenchApplication application;
    const std::string path = WriteLog(lineEnd);
    for (auto _ : state) {
        notepad::NotepadWindow window(path);
        toolkit::StringEdit& edit = window.Edit();
        const int end = GetWindowTextLengthA(edit.GetWindowHandle());
        edit.SetSelection(end, end);
        session.Pump();
        // Reading a pixel rasterises what the paint recorded.
        benchmark::DoNotOptimize(harness::Session::PixelAt(edit.GetWindowHandle(), {4, 4}));
        if (SendMessageA(edit.GetWindowHandle(), EM_GETFIRSTVISIBLELINE, 0, 0) == 0) {
            state.SkipWithError("the end of the log is not shown");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

void BM_EditorLoadsATenMegabyteLogAndShowsItsEnd(benchmark::State& state) {
    LoadAndShowTheEnd(state, "\r\n");
}
BENCHMARK(BM_EditorLoadsATenMegabyteLogAndShowsItsEnd)->Unit(benchmark::kMillisecond);

// Bare LFs are made CR LF for the field once loaded.
void BM_EditorLoadsATenMegabyteUnixLogAndShowsItsEnd(benchmark::State& state) {
    LoadAndShowTheEnd(state, "\n");
}
BENCHMARK(BM_EditorLoadsATenMegabyteUnixLogAndShowsItsEnd)->Unit(benchmark::kMillisecond);

// A key typed at the end of the loaded log, until the field has painted it.
void BM_TypingAtTheEndOfATenMegabyteLog(benchmark::State& state) {
    harness::Session session;
    BenchApplication application;
    const std::string path = WriteLog("\r\n");
    notepad::NotepadWindow window(path);
    const HWND field = window.Edit().GetWindowHandle();
    const int end = GetWindowTextLengthA(field);
    window.Edit().SetSelection(end, end);
    session.Pump();
    for (auto _ : state) {
        SendMessageA(field, WM_CHAR, 'x', 0);
        session.Pump();
        benchmark::DoNotOptimize(harness::Session::PixelAt(field, {4, 4}));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_TypingAtTheEndOfATenMegabyteLog)->Unit(benchmark::kMillisecond);

}  // namespace
