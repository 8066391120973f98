// The cost of presenting a window on an X server (an Xvfb of the benchmark's own): one paint,
// then the work the queue does before it sleeps (rasterising what was recorded and sending it to
// the server), up to the server's answer. A panel-sized and a screen-sized window, each with a
// paint that changes one line of text and with a paint of its whole area.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "display/x11/x11_display.h"
#include "harness/xvfb_server.h"
#include "win/gdi.h"
#include "win/user.h"

namespace {

using namespace win;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr SIZE kPanel{490, 380};
constexpr SIZE kFullScreen{kScreenWidth, kScreenHeight};

// The server and the display on it, for the whole run.
struct Screen {
    e2e::XvfbServer server{kScreenWidth, kScreenHeight};
    std::unique_ptr<display::x11::X11Display> display;

    Screen() {
        std::string error;
        if (server.Running()) {
            display = display::x11::X11Display::Open(server.DisplayName().c_str(), error);
        }
        if (display != nullptr) {
            display->Attach();
        } else {
            std::fprintf(stderr, "no X server for the benchmark: %s\n", error.c_str());
        }
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

const char kClassName[] = "PresentBench";

void RegisterBenchClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

// Waits until the server shows the window, handling its events meanwhile.
void WaitUntilViewable(display::x11::X11Display& display, HWND window) {
    ::Display* server = display.Server().Xlib();
    XWindowAttributes attributes{};
    do {
        display.BeforeSleep();
        XSync(server, False);
    } while (XGetWindowAttributes(server, display.XWindowOf(window), &attributes) != 0 &&
             attributes.map_state != IsViewable);
    display.BeforeSleep();
    XSync(server, False);
}

enum class Paint { OneLine, Whole };

void Present(benchmark::State& state, SIZE size, Paint paint) {
    Screen& screen = TheScreen();
    if (screen.display == nullptr) {
        state.SkipWithError("no X server");
        return;
    }
    RegisterBenchClass();
    const HWND window = CreateWindowExA(0, kClassName, "Present", WS_POPUP, 0, 0, size.cx, size.cy,
                                        nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    WaitUntilViewable(*screen.display, window);
    ::Display* server = screen.display->Server().Xlib();
    const RECT line{20, 40, 220, 56};
    const RECT whole{0, 0, size.cx, size.cy};
    const RECT& painted = paint == Paint::OneLine ? line : whole;
    char text[32];
    int count = 0;
    for (auto _ : state) {
        HDC dc = GetDC(window);
        FillRect(
            dc, &painted,
            reinterpret_cast<HBRUSH>(GetStockObject(count % 2 == 0 ? LTGRAY_BRUSH : WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        const int length = std::snprintf(text, sizeof text, "Beam current %d mA", count++);
        TextOutA(dc, line.left, line.top, text, length);
        ReleaseDC(window, dc);
        screen.display->BeforeSleep();
        XSync(server, False);
    }
    DestroyWindow(window);
    screen.display->BeforeSleep();
}

BENCHMARK_CAPTURE(Present, PanelOneLine, kPanel, Paint::OneLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Present, PanelWhole, kPanel, Paint::Whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Present, FullScreenOneLine, kFullScreen, Paint::OneLine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Present, FullScreenWhole, kFullScreen, Paint::Whole)
    ->Unit(benchmark::kMillisecond);

}  // namespace
