// Printer device contexts on real documents: the page each driver and set-up gives, a job's
// pages written to a file port and read back with poppler and ghostscript, and the jobs that
// must leave nothing behind (aborted, cancelled by the abort procedure, refused at the start).
// No CUPS server answers here: the spooler's side has its own test with a server of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "printed_document.h"
#include "temp_folder.h"
#include "win/gdi.h"
#include "win/kernel.h"

namespace {

using namespace win;
using quorvel::testing::PrintedPdf;
using quorvel::testing::ReadPdf;
using quorvel::testing::TempFolder;

constexpr double kPointsPerUnit = 72.0 / 300.0;

class PrinterContext : public testing::Test {
  protected:
    PrinterContext() {
        // Nothing listens on the discard port: every question to CUPS finds no server.
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
    }
    ~PrinterContext() override { unsetenv("QUORVEL_PROFILE"); }

    // The files in the folder other than the profile: a job leaves its document or nothing.
    int FilesLeft() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            count += entry.path().filename() != "win.ini" ? 1 : 0;
        }
        return count;
    }

    TempFolder folder;
};

TEST_F(PrinterContext, DriversAreNamedInAnyCaseWithOrWithoutTheirExtension) {
    const struct {
        const char* driver;
        bool printer;
    } cases[] = {{"PDF", true},  {"pdf", true},   {"PDF.DRV", true}, {"ps", true},
                 {"Ps.Drv", true}, {"HPPCL", false}, {"PDFX", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        const HDC dc = CreateDCA(c.driver, "Laser", folder.File("out.pdf").c_str(), nullptr);
        EXPECT_EQ(dc != nullptr, c.printer);
        if (dc != nullptr) {
            EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
            EXPECT_TRUE(DeleteDC(dc));
        }
    }
    const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, PHYSICALWIDTH), 0);
    DeleteDC(screen);
}

TEST_F(PrinterContext, ThePageIsA4At300UnitsPerInchUnlessTheSetUpSaysOtherwise) {
    const struct {
        const char* paper;  // the set-up kept for Laser on the port; null for none
        const char* orientation;
        int width, height;
    } cases[] = {{nullptr, nullptr, 2480, 3508},
                 {"Letter", "Portrait", 2550, 3300},
                 {"letter", "Landscape", 3300, 2550},
                 {"A5", "", 1748, 2480},
                 {"Tabloid", "Portrait", 2480, 3508}};  // unknown paper: as if none were kept
    const std::string port = folder.File("out.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper != nullptr ? c.paper : "none");
        WriteProfileStringA(("Laser," + port).c_str(), nullptr, nullptr);
        if (c.paper != nullptr) {
            WriteProfileStringA(("Laser," + port).c_str(), "Paper", c.paper);
            WriteProfileStringA(("Laser," + port).c_str(), "Orientation", c.orientation);
        }
        const HDC dc = CreateDCA("PDF", "Laser", port.c_str(), nullptr);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.height);
        POINT page{};
        EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 1);
        EXPECT_EQ(page.x, c.width);
        EXPECT_EQ(page.y, c.height);
        DeleteDC(dc);
    }
}

TEST_F(PrinterContext, ThePagesOwnFontIsFixedPitchAtAboutTwelvePoints) {
    const HDC dc = CreateDCA("PDF", "Laser", folder.File("out.pdf").c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the bit set means variable
    EXPECT_EQ(metrics.tmAveCharWidth, metrics.tmMaxCharWidth);
    EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, 50, 3);  // 12 points of 300 dpi
    SIZE blanks{}, letters{};
    GetTextExtentPoint32A(dc, "    ", 4, &blanks);
    GetTextExtentPoint32A(dc, "WiWi", 4, &letters);
    EXPECT_EQ(blanks.cx, letters.cx);
    DeleteDC(dc);
}

TEST_F(PrinterContext, EscapesItSupportsAreAnsweredAndOthersAreNot) {
    const HDC dc = CreateDCA("PS", "Laser", folder.File("out.ps").c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    for (const int escape :
         {NEWFRAME, ABORTDOC, QUERYESCSUPPORT, SETABORTPROC, STARTDOC, ENDDOC, GETPHYSPAGESIZE}) {
        EXPECT_NE(Escape(dc, QUERYESCSUPPORT, sizeof escape,
                         reinterpret_cast<const char*>(&escape), nullptr),
                  0)
            << escape;
    }
    const int drawPattern = 25;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof drawPattern,
                     reinterpret_cast<const char*>(&drawPattern), nullptr),
              0);
    EXPECT_EQ(Escape(dc, drawPattern, 0, nullptr, nullptr), 0);
    // Outside a job there is no page to end and no document to end.
    EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
}

// Two pages of text and shapes: each text where it was put, in points of 72 per inch.
TEST_F(PrinterContext, APdfJobWritesItsPagesWithTheirTextsWhereTheyWereDrawn) {
    const std::string file = folder.File("report.pdf");
    const HDC dc = CreateDCA("PDF", "Laser", file.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(Escape(dc, STARTDOC, 6, "Output", nullptr), 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
    TextOutA(dc, 0, 200, "             Fri 22.Sept.1995 17:40:52", -1);
    TextOutA(dc, 300, 600, "Inj1 -18 \xB5" "A", -1);
    Rectangle(dc, 100, 1000, 2000, 1500);
    Ellipse(dc, 100, 1600, 600, 2100);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    TextOutA(dc, 0, 0, "second page", -1);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);

    const PrintedPdf pdf = ReadPdf(file);
    ASSERT_TRUE(pdf.readable);
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_NEAR(pdf.pageWidth, 595.3, 0.5);
    EXPECT_NEAR(pdf.pageHeight, 841.9, 0.5);
    ASSERT_GE(pdf.words.size(), 6u);
    EXPECT_EQ(pdf.LineAt(pdf.words[0].yMin), "Fri 22.Sept.1995 17:40:52");
    // The top of the line's cell is where it was drawn; 13 blanks of the fixed pitch before it.
    EXPECT_NEAR(pdf.words[0].yMin, 200 * kPointsPerUnit, 1.5);
    EXPECT_NEAR(pdf.words[0].xMin, 13 * 30 * kPointsPerUnit, 2.0);
    bool foundCurrent = false;
    for (const auto& word : pdf.words) {
        if (word.text == "µA") {
            foundCurrent = true;
            EXPECT_NEAR(word.yMin, 600 * kPointsPerUnit, 1.5);
        }
    }
    EXPECT_TRUE(foundCurrent);
    EXPECT_EQ(pdf.LineAt(0, 2), "second page");
    EXPECT_EQ(FilesLeft(), 1);
}

TEST_F(PrinterContext, TheDocumentCallsRunTheSameJobAsTheEscapes) {
    const HDC dc = CreateDCA("PDF", "Laser", "LPT1:", nullptr);
    ASSERT_NE(dc, nullptr);
    const std::string file = folder.File("calls.pdf");
    const DOCINFOA document{sizeof(DOCINFOA), "Plot", file.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(dc, &document), 0);
    EXPECT_LT(StartDocA(dc, &document), 0);  // one job at a time on a context
    for (int page = 1; page <= 3; ++page) {
        EXPECT_GT(StartPage(dc), 0);
        TextOutA(dc, 100, 100, ("page " + std::to_string(page)).c_str(), -1);
        EXPECT_GT(EndPage(dc), 0);
    }
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    const PrintedPdf pdf = ReadPdf(file);
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_EQ(pdf.LineAt(100 * kPointsPerUnit, 3), "page 3");
}

TEST_F(PrinterContext, CopiesOfTheSetUpRepeatEachPage) {
    const std::string file = folder.File("copies.pdf");
    WriteProfileStringA(("Laser," + file).c_str(), "Paper", "A4");
    WriteProfileStringA(("Laser," + file).c_str(), "Copies", "3");
    const HDC dc = CreateDCA("PDF", "Laser", file.c_str(), nullptr);
    ASSERT_GT(Escape(dc, STARTDOC, 6, "Output", nullptr), 0);
    TextOutA(dc, 0, 0, "copied", -1);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    Escape(dc, ENDDOC, 0, nullptr, nullptr);
    DeleteDC(dc);
    const PrintedPdf pdf = ReadPdf(file);
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_EQ(pdf.LineAt(0, 3), "copied");
}

TEST_F(PrinterContext, ThePostScriptDriverWritesPostScriptThatGhostscriptRenders) {
    const std::string file = folder.File("report.ps");
    const HDC dc = CreateDCA("PS", "Laser", file.c_str(), nullptr);
    ASSERT_GT(Escape(dc, STARTDOC, 6, "Output", nullptr), 0);
    TextOutA(dc, 0, 200, "Beam currents:", -1);
    MoveToEx(dc, 0, 400, nullptr);
    LineTo(dc, 2000, 400);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    EXPECT_EQ(quorvel::testing::ReadFileBytes(file).rfind("%!PS", 0), 0u);
    const auto rendered = quorvel::testing::RenderPostScript(file);
    EXPECT_TRUE(rendered.rendered);
    EXPECT_NE(rendered.text.find("Beam currents:"), std::string::npos) << rendered.text;
}

// The abort procedure's answers during one job, and what each makes of it.
int abortCalls = 0;
BOOL answerAfterCalls = 0;
BOOL CountingAbortProc(HDC, int) {
    return ++abortCalls < answerAfterCalls ? TRUE : FALSE;
}

TEST_F(PrinterContext, JobsThatDoNotEndLeaveNoFileBehind) {
    enum class End { AbortDoc, AbortProcAtPage, DeleteDC };
    for (const End end : {End::AbortDoc, End::AbortProcAtPage, End::DeleteDC}) {
        SCOPED_TRACE(static_cast<int>(end));
        const std::string file = folder.File("dropped.pdf");
        const HDC dc = CreateDCA("PDF", "Laser", file.c_str(), nullptr);
        abortCalls = 0;
        answerAfterCalls = end == End::AbortProcAtPage ? 1 : 100;
        Escape(dc, SETABORTPROC, 0, reinterpret_cast<const char*>(&CountingAbortProc), nullptr);
        ASSERT_GT(Escape(dc, STARTDOC, 6, "Output", nullptr), 0);
        TextOutA(dc, 0, 0, "not to be seen", -1);
        if (end == End::AbortDoc) {
            EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
            EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        } else if (end == End::AbortProcAtPage) {
            EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
            EXPECT_EQ(abortCalls, 1);
            EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        }
        EXPECT_TRUE(DeleteDC(dc));
        EXPECT_EQ(FilesLeft(), 0);
    }
}

TEST_F(PrinterContext, StartDocFailsWhereTheDocumentCannotGo) {
    std::filesystem::create_directory(folder.Path() / "folder.pdf");
    const std::string readOnly = folder.File("read-only.pdf");
    std::ofstream(readOnly) << "kept";
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const bool rootWritesAnything = geteuid() == 0;
    const struct {
        std::string port;
        bool fails;
    } cases[] = {{folder.File("missing/out.pdf"), true},  // no such folder
                 {folder.File("folder.pdf"), true},       // a folder is no file
                 {readOnly, !rootWritesAnything},
                 {"LPT1:", true},  // the CUPS default, with no server
                 {"COM1:", true},
                 {"", true},
                 {folder.File("fine.pdf"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        const HDC dc = CreateDCA("PDF", "Laser", c.port.c_str(), nullptr);
        ASSERT_NE(dc, nullptr);  // the page is known before the port is tried
        const int started = Escape(dc, STARTDOC, 6, "Output", nullptr);
        EXPECT_EQ(started < 0, c.fails);
        if (started > 0) {
            Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        }
        DeleteDC(dc);
    }
    EXPECT_EQ(quorvel::testing::ReadFileBytes(readOnly), "kept");
}

// The abort procedure runs inside the job: the context cannot be deleted from in there, and an
// AbortDoc from in there ends the job once the procedure returns.
HDC jobContext = nullptr;
bool deletedInside = true;
BOOL AbortingAbortProc(HDC dc, int) {
    deletedInside = DeleteDC(dc) != FALSE;
    AbortDoc(dc);
    return TRUE;
}

TEST_F(PrinterContext, TheAbortProcedureCanAbortTheJobButNotDeleteItsContext) {
    const std::string file = folder.File("inside.pdf");
    jobContext = CreateDCA("PDF", "Laser", file.c_str(), nullptr);
    SetAbortProc(jobContext, &AbortingAbortProc);
    EXPECT_LT(StartDocA(jobContext, nullptr), 0);
    const DOCINFOA document{sizeof(DOCINFOA), "Output", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(jobContext, &document), 0);
    EXPECT_EQ(EndPage(jobContext), SP_APPABORT);
    EXPECT_FALSE(deletedInside);
    EXPECT_TRUE(DeleteDC(jobContext));
    EXPECT_EQ(FilesLeft(), 0);
}

}  // namespace
