// The cost of one history-plot paint: recorded into a window canvas (what a catch-up of tens of
// thousands of repaints does), drawn straight onto a memory bitmap, and the rasterising of a
// recorded paint (what presenting the window costs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "gdi/window_canvas.h"
#include "win/gdi.h"

namespace {

using namespace win;

// A 380 x 200 window's client area below its caption and inside its frame.
constexpr int kWindowWidth = 380;
constexpr int kWindowHeight = 200;
constexpr POINT kClientOrigin{4, 23};
constexpr int kClientWidth = kWindowWidth - 8;
constexpr int kClientHeight = kWindowHeight - 27;

struct PlotObjects {
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HFONT font = nullptr;
    int points[360];

    PlotObjects() {
        // A beam current's percentages: slow swings with a little noise.
        for (int k = 0; k < 360; ++k) {
            points[k] = static_cast<int>(60 + 30 * std::sin(k / 25.0)) + (k * 7) % 5;
        }
    }
    ~PlotObjects() {
        DeleteObject(black);
        DeleteObject(green);
        DeleteObject(white);
        DeleteObject(font);
    }
};

// The plot's drawing: black background, ten labels in a serif font re-made for the size, the
// axis with its ticks and the 360-point trace.
void PaintPlot(HDC dc, PlotObjects& plot, int width, int height) {
    HGDIOBJ oldBrush = SelectObject(dc, plot.black);
    Rectangle(dc, -1, -1, width + 1, height + 1);
    DeleteObject(plot.font);
    plot.font = CreateFontA(width / 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ oldFont = SelectObject(dc, plot.font);
    SetTextColor(dc, RGB(255, 255, 0));
    SetBkColor(dc, RGB(0, 0, 0));
    TextOutA(dc, width - 360, height - 150, "T0 = 12.03.97 14:05:09", 22);
    TextOutA(dc, width - 360, height - 130,
             "1234 \xB5"
             "A",
             7);
    HGDIOBJ oldPen = SelectObject(dc, plot.green);
    MoveToEx(dc, 0, height - 16, nullptr);
    LineTo(dc, width, height - 16);
    for (int s = 0; s <= 5; ++s) {
        MoveToEx(dc, width - (5 + 60 * s), height - 16, nullptr);
        LineTo(dc, width - (5 + 60 * s), height - 12);
    }
    MoveToEx(dc, width - 365, height - 150, nullptr);
    LineTo(dc, width - 365, height - 12);
    char label[8];
    for (int s = 0; s <= 6; ++s) {
        const int length = std::snprintf(label, sizeof label, "%d", -s);
        TextOutA(dc, width - (8 + 60 * s), height - 13, label, length);
    }
    TextOutA(dc, width - 338, height - 13, "min", 3);
    MoveToEx(dc, width - 365, height - 116, nullptr);
    LineTo(dc, width - 368, height - 116);
    SelectObject(dc, plot.white);
    MoveToEx(dc, width - 366, height - (16 + plot.points[0]), nullptr);
    for (int k = 0; k < 360; ++k) {
        LineTo(dc, width + (k - 366), height - (16 + plot.points[k]));
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
}

const RECT kClientClip{kClientOrigin.x, kClientOrigin.y, kClientOrigin.x + kClientWidth,
                       kClientOrigin.y + kClientHeight};

void PaintRecorded(benchmark::State& state) {
    gdi::WindowCanvas canvas(kWindowWidth, kWindowHeight);
    PlotObjects plot;
    for (auto _ : state) {
        HDC dc = canvas.OpenDC(kClientOrigin, kClientClip);
        PaintPlot(dc, plot, kClientWidth, kClientHeight);
        canvas.CloseDC(dc);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PaintRecorded);

void PaintOnMemoryBitmap(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kClientWidth, kClientHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PlotObjects plot;
    for (auto _ : state) {
        PaintPlot(dc, plot, kClientWidth, kClientHeight);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PaintOnMemoryBitmap);

void RasteriseRecordedPaint(benchmark::State& state) {
    gdi::WindowCanvas canvas(kWindowWidth, kWindowHeight);
    PlotObjects plot;
    for (auto _ : state) {
        state.PauseTiming();
        HDC dc = canvas.OpenDC(kClientOrigin, kClientClip);
        PaintPlot(dc, plot, kClientWidth, kClientHeight);
        canvas.CloseDC(dc);
        state.ResumeTiming();
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(RasteriseRecordedPaint);

// The full-day catch-up: 63 000 synchronous repaints spread over ten plot windows, then one
// presentation of each.
void CatchUpRepaints(benchmark::State& state) {
    constexpr int kWindows = 10;
    constexpr int kRepaints = 63000;
    std::vector<std::unique_ptr<gdi::WindowCanvas>> canvases;
    for (int i = 0; i < kWindows; ++i) {
        canvases.push_back(std::make_unique<gdi::WindowCanvas>(kWindowWidth, kWindowHeight));
    }
    PlotObjects plot;
    for (auto _ : state) {
        for (int repaint = 0; repaint < kRepaints; ++repaint) {
            gdi::WindowCanvas& canvas = *canvases[static_cast<std::size_t>(repaint % kWindows)];
            HDC dc = canvas.OpenDC(kClientOrigin, kClientClip);
            PaintPlot(dc, plot, kClientWidth, kClientHeight);
            canvas.CloseDC(dc);
        }
        for (auto& canvas : canvases) {
            benchmark::DoNotOptimize(canvas->Pixels());
        }
    }
}
BENCHMARK(CatchUpRepaints)->Unit(benchmark::kMillisecond);

}  // namespace
