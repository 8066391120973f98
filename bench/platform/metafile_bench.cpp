// What copying a plot to the clipboard costs: recording it into a metafile at the screen's size,
// and each form the clipboard hands out (the picture replayed onto a bitmap, SVG, PNG).
#include <benchmark/benchmark.h>

#include "../../tests/platform/metafile/drawings.h"
#include "metafile/metafile_svg.h"
#include "win/gdi.h"

namespace {

using namespace win;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The null file name keeps the recording in memory. CloseMetaFile ends it and uses up the DC, so
// the metafile handle is all that remains, and the caller must release it with DeleteMetaFile.
HMETAFILE RecordPlot() {
    const HDC dc = CreateMetaFileA(nullptr);
    metafile_test::DrawPlot(dc, kScreenWidth, kScreenHeight);
    return CloseMetaFile(dc);
}

void BM_RecordPlot(benchmark::State& state) {
    for (auto _ : state) {
        const HMETAFILE metafile = RecordPlot();
        benchmark::DoNotOptimize(metafile);
        // Freed inside the loop, so the timing covers the release as well; otherwise every
        // iteration would leave one more recording in memory.
        DeleteMetaFile(metafile);
    }
}
BENCHMARK(BM_RecordPlot)->Unit(benchmark::kMicrosecond);

// The recording, the DC and the bitmap are made once before the loop, so only the replay is timed.
// Each pass draws over the picture the last one left.
void BM_PlayPlotOntoBitmap(benchmark::State& state) {
    const HMETAFILE metafile = RecordPlot();
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kScreenWidth, kScreenHeight);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayMetaFile(dc, metafile));
    }
    // A bitmap still selected into a DC cannot be deleted, so the earlier one goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteMetaFile(metafile);
}
BENCHMARK(BM_PlayPlotOntoBitmap)->Unit(benchmark::kMicrosecond);

void BM_PlotToSvg(benchmark::State& state) {
    const HMETAFILE metafile = RecordPlot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(metafile::MetafileToSvg(metafile, kScreenWidth, kScreenHeight));
    }
    DeleteMetaFile(metafile);
}
BENCHMARK(BM_PlotToSvg)->Unit(benchmark::kMicrosecond);

void BM_PlotToPng(benchmark::State& state) {
    const HMETAFILE metafile = RecordPlot();
    for (auto _ : state) {
        benchmark::DoNotOptimize(metafile::MetafileToPng(metafile, kScreenWidth, kScreenHeight));
    }
    DeleteMetaFile(metafile);
}
BENCHMARK(BM_PlotToPng)->Unit(benchmark::kMicrosecond);

}  // namespace
