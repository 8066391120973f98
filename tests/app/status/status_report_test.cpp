// The printed status report, read back from the PDF file it became: every line at its multiple
// of a sixtieth of the page height, the fields' texts as the panel holds them, and the Print
// button of the running monitor, which prints the template's texts before any datagram and
// keeps the panel going while the page goes out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/script.h"
#include "harness/session.h"
#include "printed_document.h"
#include "program/quorvel_application.h"
#include "recorded_panel.h"
#include "resource/module_registry.h"
#include "status/status_report.h"
#include "temp_folder.h"
#include "toolkit/printing/printer.h"
#include "win/kernel.h"
#include "win/startup.h"
#include "win/user.h"

namespace quorvel {
namespace {

using harness::Session;
using testing::PrintedPdf;
using testing::ReadPdf;

constexpr double kPointsPerUnit = 72.0 / 300.0;
constexpr int kA4Height = 3508;
constexpr int kLineUnit = kA4Height / 60;  // 58

double LineTop(int units) {
    return units * kLineUnit * kPointsPerUnit;
}

class StatusReportTest : public ::testing::Test {
  protected:
    StatusReportTest() {
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
        win::WriteProfileStringA("windows", "Device", ("Laser,PDF," + report).c_str());
    }
    ~StatusReportTest() override { unsetenv("QUORVEL_PROFILE"); }

    testing::TempFolder folder;
    const std::string report = folder.File("report.pdf");
};

TEST_F(StatusReportTest, EveryLineStandsAtItsUnitWithTheFieldsTexts) {
    testing::RecordedPanel panel;
    panel.WriteField(kPanelCurrentUnit, "mA");
    for (int line = 1; line <= 7; ++line) {
        panel.WriteField(StatusLineField(line), ("status line " + std::to_string(line)).c_str());
    }
    {
        toolkit::Printer printer;
        ASSERT_EQ(printer.StartDocument("Output", nullptr), 1);
        ASSERT_EQ(printer.Height(), kA4Height);
        DrawStatusReport(panel, printer);
        printer.NewPage();
        ASSERT_EQ(printer.EndDocument(nullptr), 1);
    }
    const PrintedPdf pdf = ReadPdf(report);
    ASSERT_TRUE(pdf.readable);
    EXPECT_EQ(pdf.pages, 1);
    const struct {
        int units;
        const char* text;
    } lines[] = {{2, "Quorvel"},
                 {4, "Fri 22.Sept.1995 17:40:52"},
                 {6, "Outside temperature: -18 °C, Total power: 11.9 MVA"},
                 {8, "Beam currents:"},
                 {10, "Inj1 100 mA, IP2 100 mA, NA 20 mA"},
                 {12, "Inj2 1500 mA, Target M+E 1500 mA"},
                 {14, "status line 1"},
                 {15, "status line 2"},
                 {16, "status line 3"},
                 {17, "status line 4"},
                 {18, "status line 5"},
                 {19, "status line 6"},
                 {21, "status line 7"}};
    std::size_t wordsOnLines = 0;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(pdf.LineAt(LineTop(line.units)), line.text);
        for (const auto& word : pdf.words) {
            wordsOnLines += std::abs(word.yMin - LineTop(line.units)) < 1.0 ? 1u : 0u;
        }
    }
    EXPECT_EQ(wordsOnLines, pdf.words.size()) << "a word off every line";
    // Each line starts at the page's left edge: the title after 16 blanks of the fixed pitch.
    for (const auto& word : pdf.words) {
        if (word.text == "Quorvel") {
            EXPECT_NEAR(word.xMin, 16 * 30 * kPointsPerUnit, 2.0);
        }
    }
}

// The running monitor, unconnected so that nothing replaces the template's texts.
class MonitorPrintTest : public StatusReportTest {
  protected:
    MonitorPrintTest() {
        EXPECT_EQ(chdir(folder.Path().c_str()), 0);
        instance = win::resource::RegisterModuleResources(QuorvelModuleResources(),
                                                          win::resource::ModuleRole::Program);
    }
    ~MonitorPrintTest() override { win::resource::UnregisterModuleResources(instance); }

    static win::HWND Panel() { return Session::FindTopLevel("Quorvel via UDP/IP"); }
    static void PressButton(win::HWND dialog, int id) {
        Session::Click(Session::FindChild(dialog, id), {5, 5});
    }

    void RunUntilQuit() {
        script.Then([] { PressButton(Panel(), 201); })
            .WaitUntil([] { return Session::FindTopLevel("Quorvel") != nullptr; }, 2000,
                       "the quit question")
            .Then([] { PressButton(Session::FindTopLevel("Quorvel"), 6); })
            .Wait(5000);
        script.Start();
        toolkit::ProgramEntry(QuorvelApplication::Create, instance, nullptr, "0",
                              win::SW_SHOWNORMAL);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    }

    Session session;
    harness::Script script{session.Clock()};
    win::HINSTANCE instance = nullptr;
};

// Two presses queued at once: the second arrives while the first job's abort procedure pumps
// the panel's messages, and is ignored; the panel's clock goes on meanwhile.
TEST_F(MonitorPrintTest, PrintWritesThePanelsTextsAndASecondPressDuringTheJobIsIgnored) {
    std::string timeBefore;
    script
        .WaitUntil([] { return Panel() != nullptr && win::IsWindowVisible(Panel()); }, 3000,
                   "the panel")
        .WaitUntil([] { return Session::TextOf(Session::FindChild(Panel(), 2001)) != ""; },
                   3000, "the panel's time")
        .Then([&] {
            PressButton(Panel(), 202);
            PressButton(Panel(), 202);
        })
        .WaitUntil([&] { return std::filesystem::exists(report); }, 3000, "the report")
        .Then([] {
            EXPECT_TRUE(win::IsWindowEnabled(Panel()));
            EXPECT_EQ(Session::FindTopLevel("Printer"), nullptr);
            EXPECT_EQ(Session::FindTopLevel("printer"), nullptr);
        });
    RunUntilQuit();
    const PrintedPdf pdf = ReadPdf(report);
    ASSERT_TRUE(pdf.readable);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.LineAt(LineTop(2)), "Quorvel");
    EXPECT_EQ(pdf.LineAt(LineTop(6)), "Outside temperature: -18 °C, Total power: 11.9 MVA");
    EXPECT_EQ(pdf.LineAt(LineTop(10)), "Inj1 100 µA, IP2 100 µA, NA 20 µA");
    EXPECT_EQ(pdf.LineAt(LineTop(12)), "Inj2 1500 µA, Target M+E 1500 µA");
    EXPECT_EQ(pdf.LineAt(LineTop(14)), "Injektor 1 :");
    EXPECT_EQ(pdf.LineAt(LineTop(16)), "Injektor 2 :");
    EXPECT_EQ(pdf.LineAt(LineTop(18)), "Ring :");
}

}  // namespace
}  // namespace quorvel
