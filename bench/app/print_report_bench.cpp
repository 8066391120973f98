// The printed status report, from Print to the job handed over: the default printer opened, the
// document started, the report's thirteen lines drawn, the page ended and the document delivered,
// to a PDF file and to a CUPS scheduler of the benchmark's own. The counters say what a job
// costs: the document's bytes and the memory the process holds more after the first job and
// after all of them.
#include <benchmark/benchmark.h>
#include <cups/cups.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "private_cups_server.h"
#include "recorded_panel.h"
#include "status/status_report.h"
#include "temp_folder.h"
#include "toolkit/printing/printer.h"
#include "win/kernel.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

std::size_t HeapBytes() {
    return mallinfo2().uordblks;
}

// heapHeld: when given, the heap the job holds once its page is drawn and ended.
void PrintReport(quorvel::StatusPanel& panel, double* heapHeld = nullptr) {
    const std::size_t heapBefore = HeapBytes();
    auto* printer = new toolkit::Printer();
    printer->StartDocument("Output", nullptr);
    quorvel::DrawStatusReport(panel, *printer);
    printer->NewPage();
    if (heapHeld != nullptr) {
        *heapHeld = static_cast<double>(HeapBytes()) - static_cast<double>(heapBefore);
    }
    if (printer->EndDocument(nullptr) != 1) {
        std::abort();  // a benchmark of a failing job measures nothing
    }
    delete printer;
}

void RunJobs(benchmark::State& state, const std::string& device,
             const std::filesystem::path& document) {
    win::WriteProfileStringA("windows", "Device", device.c_str());
    quorvel::testing::RecordedPanel panel;
    const long before = ResidentKilobytes();
    PrintReport(panel);
    const long afterFirst = ResidentKilobytes();
    double heapHeld = 0;
    for (auto _ : state) {
        PrintReport(panel, &heapHeld);
    }
    state.counters["job_heap_kb"] = heapHeld / 1024;
    state.counters["first_job_kb"] = static_cast<double>(afterFirst - before);
    state.counters["growth_after_jobs_kb"] = static_cast<double>(ResidentKilobytes() - afterFirst);
    if (!document.empty()) {
        state.counters["document_bytes"] =
            static_cast<double>(std::filesystem::file_size(document));
    }
}

void BM_StatusReportToPdfFile(benchmark::State& state) {
    const quorvel::testing::TempFolder folder;
    setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
    setenv("CUPS_SERVER", "127.0.0.1:9", 1);
    const std::string file = folder.File("report.pdf");
    RunJobs(state, "Laser,PDF," + file, file);
}
BENCHMARK(BM_StatusReportToPdfFile)->Unit(benchmark::kMillisecond);

// Handed over: the scheduler has the whole document; its filters print it afterwards.
void BM_StatusReportToCups(benchmark::State& state) {
    const quorvel::testing::TempFolder folder;
    setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
    quorvel::testing::PrivateCupsServer server;
    cupsSetServer(nullptr);
    if (!server.Ready() || !server.AddPdfQueue("Office")) {
        state.SkipWithError("no CUPS scheduler");
        return;
    }
    RunJobs(state, "Office,PDF,Office", {});
}
BENCHMARK(BM_StatusReportToCups)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
