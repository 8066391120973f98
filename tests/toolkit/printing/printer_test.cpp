// The toolkit's printer on real printer contexts writing PDF files: the default printer's
// entry, a whole job with its abort dialog, the user's Cancel and Esc, one job at a time, and
// every failure with its report (a box captioned "printer") or its silence.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../dialog/dialog_fixture.h"
#include "harness/message_log.h"
#include "printed_document.h"
#include "temp_folder.h"
#include "toolkit/printing/print_job_state.h"
#include "toolkit/printing/printer.h"
#include "toolkit/window/window.h"
#include "win/kernel.h"

namespace {

using namespace win;
using harness::Session;
using quorvel::testing::TempFolder;
using toolkit::Printer;

// Print jobs run against a temporary profile and write PDF files into a temporary folder, where
// the tests look for the page or for leftovers. A job goes from StartDocument, which shows the
// abort dialog and disables the parent, through TextOut and NewPage to EndDocument, which undoes
// both. Boxes and dialogs hold up the call that opens them, so the scripted answer has to be
// started beforehand. Whether a job succeeded is read from EndDocument, since NewPage gives 1 even
// for a dropped one.
class PrinterTest : public toolkit_test::DialogTest {
  protected:
    PrinterTest() {
        // No CUPS server answers: the spooler's side is tested with a server of its own.
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);
        // The profile lives in the temporary folder, so each test starts without a Device entry
        // and leaves the user's own profile alone.
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
    }
    ~PrinterTest() override { unsetenv("QUORVEL_PROFILE"); }

    void SetDevice(const std::string& entry) {
        WriteProfileStringA("windows", "Device", entry.c_str());
    }

    // Waits for a box captioned "printer", keeps its text and dismisses it.
    void ExpectReport() {
        WhenShown("printer", [this](HWND box) {
            // The text sits in the box's first child and has to be read before Return closes the
            // box.
            report = Session::TextOf(GetWindow(box, GW_CHILD));
            Session::TypeKey(VK_RETURN);
        });
        script.Start();
    }

    // The abort dialog's caption has a capital P, while the error boxes are captioned "printer" in
    // lower case.
    static HWND AbortDialog() { return Session::FindTopLevel("Printer"); }

    int FilesLeft() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            // The profile shares the folder with the output, so it is left out of the count; 0
            // then means that no partial file stayed behind.
            count += entry.path().filename() != "win.ini" ? 1 : 0;
        }
        return count;
    }

    TempFolder folder;
    toolkit::Window parent{SW_SHOW, "Owner", 20, 20, 300, 200, nullptr, nullptr,
                           WS_OVERLAPPEDWINDOW};
    std::string report;
};

TEST_F(PrinterTest, TheDeviceEntryIsSplitAtItsCommas) {
    const std::string longName(50, 'L');
    // Blanks after a comma are skipped, missing parts become empty texts, and only the first two
    // commas split: "Laser,PDF,  out,1.pdf" gives the port "out,1.pdf", which lets a file name
    // hold commas. A device name of 50 letters is cut.
    const struct {
        std::string entry;
        const char* device;
        const char* driver;
        const char* port;
    } cases[] = {{"Laser, PS, LPT1:", "Laser", "PS", "LPT1:"},
                 {"Laser", "Laser", "", ""},
                 {"Laser,PDF", "Laser", "PDF", ""},
                 {"Laser,,LPT1:", "Laser", "", "LPT1:"},
                 {"Laser,PDF,  out,1.pdf", "Laser", "PDF", "out,1.pdf"},
                 {longName + ",PDF,LPT1:", "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL", "PDF",
                  "LPT1:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        SetDevice(c.entry);
        // The entry is read when the printer is constructed, so SetDevice has to come first.
        const Printer printer;
        EXPECT_STREQ(printer.DeviceName(), c.device);
        EXPECT_STREQ(printer.DriverName(), c.driver);
        EXPECT_STREQ(printer.PortName(), c.port);
    }
}

TEST_F(PrinterTest, AJobWritesItsPageWithTheAbortDialogShownAndTheParentDisabled) {
    const std::string file = folder.File("out.pdf");
    SetDevice("Laser,PDF," + file);
    auto* printer = new Printer();
    ASSERT_NE(printer->GetHandle(), nullptr);
    ASSERT_EQ(printer->StartDocument("Output", &parent), 1);
    EXPECT_TRUE(Printer::JobRunning());
    // This is an A4 page at 300 dots an inch: 210 mm / 25.4 * 300 is about 2480, and 297 mm gives
    // 3508.
    EXPECT_EQ(printer->Width(), 2480);
    EXPECT_EQ(printer->Height(), 3508);
    const HWND dialog = AbortDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(Session::TextOf(GetDlgItem(dialog, 204)), "Output");
    EXPECT_FALSE(IsWindowEnabled(parent.GetWindowHandle()));
    printer->TextOut(0, 200, "                Quorvel");
    // NewPage finishes the current page. One call gives a file of one page, and EndDocument adds
    // no empty one.
    EXPECT_EQ(printer->NewPage(), 1);
    EXPECT_EQ(printer->EndDocument(&parent), 1);
    EXPECT_FALSE(Printer::JobRunning());
    EXPECT_TRUE(IsWindowEnabled(parent.GetWindowHandle()));
    EXPECT_FALSE(IsWindow(dialog));
    // The printer is deleted before the file is read, so no open context is left on it.
    delete printer;
    const auto pdf = quorvel::testing::ReadPdf(file);
    EXPECT_EQ(pdf.pages, 1);
    // Row 200 at 300 dots an inch lies 48 points down the page, at 72 points an inch. The leading
    // blanks are not part of the text found.
    EXPECT_EQ(pdf.LineAt(200 * 72.0 / 300), "Quorvel");
}

// Cancel and Esc reach the abort dialog while the abort procedure pumps at the end of the page.
TEST_F(PrinterTest, CancelOrEscInTheAbortDialogDropsTheJob) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        SetDevice("Laser,PDF," + folder.File("cancelled.pdf"));
        Printer printer;
        ASSERT_EQ(printer.StartDocument("Output", &parent), 1);
        printer.TextOut(0, 0, "never printed");
        const HWND dialog = AbortDialog();
        ASSERT_NE(dialog, nullptr);
        // Messages left over from showing the dialog are handled before the input is sent.
        session.Pump();
        if (escape) {
            // The focus goes to the Cancel button so that Esc arrives at a control of the abort
            // dialog.
            SetFocus(GetDlgItem(dialog, 2));
            Session::TypeKey(VK_ESCAPE);
        } else {
            // The rectangle is in screen coordinates, but only its width and height are used: half
            // of each is the button's middle, counted from its own corner.
            RECT cancel{};
            GetWindowRect(GetDlgItem(dialog, 2), &cancel);
            Session::Click(GetDlgItem(dialog, 2), POINT{(cancel.right - cancel.left) / 2,
                                                        (cancel.bottom - cancel.top) / 2});
        }
        // NewPage still gives 1 after a cancel; userAbort and the 0 from EndDocument tell the
        // caller that the job was dropped.
        EXPECT_EQ(printer.NewPage(), 1);
        EXPECT_EQ(toolkit::JobState().userAbort, 1);
        EXPECT_EQ(printer.NewPage(), 1);  // nothing more is sent
        EXPECT_EQ(printer.EndDocument(&parent), 0);
        EXPECT_TRUE(IsWindowEnabled(parent.GetWindowHandle()));
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(FilesLeft(), 0);
    }
}

// The program ending drops the running job, by its quit message or by a handler that the job's
// pump runs (the program's tick): nothing is written, the dialog goes, and a quit goes on to the
// loop that ends the program.
TEST_F(PrinterTest, AQuitOrAnAbortOfTheRunningJobDropsItAndTheQuitStays) {
    constexpr UINT kEnding = WM_USER + 7;
    const HWND ticking = harness::MakeLogWindow("ticking", WS_OVERLAPPED, {0, 0, 50, 50});
    // The handler runs inside NewPage, while the job's own pump is delivering messages, so
    // AbortRunningJob has to cope with being called in the middle of a job.
    harness::Answer(ticking, kEnding, [](HWND, WPARAM, LPARAM) -> LRESULT {
        Printer::AbortRunningJob();
        return 0;
    });
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit message" : "abort of the running job");
        SetDevice("Laser,PDF," + folder.File("dropped.pdf"));
        Printer printer;
        ASSERT_EQ(printer.StartDocument("Output", &parent), 1);
        printer.TextOut(0, 0, "never printed");
        const HWND dialog = AbortDialog();
        ASSERT_NE(dialog, nullptr);
        if (quit) {
            PostQuitMessage(3);
        } else {
            // Posted, not sent: a sent message would run the handler here at once, before the
            // job's pump is involved.
            PostMessageA(ticking, kEnding, 0, 0);
        }
        EXPECT_EQ(printer.NewPage(), 1);
        EXPECT_EQ(toolkit::JobState().userAbort, 1);
        EXPECT_EQ(printer.EndDocument(&parent), 0);
        EXPECT_TRUE(IsWindowEnabled(parent.GetWindowHandle()));
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(FilesLeft(), 0);
        MSG message{};
        // The quit message must still be in the queue after the job in the first round and absent
        // in the second. Taking it out also keeps it from ending the second round's job.
        ASSERT_EQ(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, quit);
        if (quit) {
            EXPECT_EQ(message.wParam, 3u);
        }
    }
    DestroyWindow(ticking);
    harness::ClearLog();
}

TEST_F(PrinterTest, ASecondJobWhileOneRunsIsIgnored) {
    const std::string file = folder.File("first.pdf");
    SetDevice("Laser,PDF," + file);
    Printer first;
    ASSERT_EQ(first.StartDocument("Output", &parent), 1);
    const HWND dialog = AbortDialog();
    {
        // The first printer has already read its entry, so changing the profile now affects only
        // the second one.
        SetDevice("Laser,PDF," + folder.File("second.pdf"));
        Printer second;
        EXPECT_EQ(second.StartDocument("Plot", &parent), 0);
        second.TextOut(0, 0, "second");
        // A printer whose start was refused can go through the remaining calls without harm to the
        // running job.
        EXPECT_EQ(second.NewPage(), 1);
        // The same parent is passed here as for the first job. Ending a job that never started
        // must not enable the parent or close the dialog while another job runs.
        EXPECT_EQ(second.EndDocument(&parent), 0);
    }
    // The first job is untouched: its dialog, its disabled parent, its page.
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(IsWindowEnabled(parent.GetWindowHandle()));
    first.TextOut(0, 0, "first");
    first.NewPage();
    EXPECT_EQ(first.EndDocument(&parent), 1);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(quorvel::testing::ReadPdf(file).LineAt(0), "first");
    EXPECT_FALSE(std::filesystem::exists(folder.File("second.pdf")));
}

TEST_F(PrinterTest, WithoutADeviceEntryThePrinterSaysSoAndPrintsNothing) {
    // The box comes up inside the constructor, so the answer has to be waiting before the printer
    // is declared.
    ExpectReport();
    Printer printer;
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_EQ(report, "Unable to read printer info in WIN.INI");
    EXPECT_EQ(printer.GetHandle(), nullptr);
    // The parent is disabled by hand so that finding it enabled at the end proves that EndDocument
    // did it.
    parent.Disable();
    EXPECT_EQ(printer.StartDocument("Output", &parent), 0);
    EXPECT_EQ(AbortDialog(), nullptr);
    EXPECT_EQ(printer.Height(), 0);
    printer.TextOut(0, 0, "nowhere");
    EXPECT_EQ(printer.NewPage(), 1);
    // EndDocument without a started job still gives the parent back.
    EXPECT_EQ(printer.EndDocument(&parent), 0);
    EXPECT_TRUE(IsWindowEnabled(parent.GetWindowHandle()));
}

TEST_F(PrinterTest, ADriverThatIsNoPrinterDriverOpensNothingAndSaysNothing) {
    // Unlike a missing entry, this one can be read but yields no printer context, and the
    // constructor stays silent. Callers have to look at the handle or at StartDocument's result.
    SetDevice("Laser,HPPCL,LPT1:");
    Printer printer;
    EXPECT_EQ(printer.GetHandle(), nullptr);
    EXPECT_EQ(printer.StartDocument("Output", &parent), 0);
    EXPECT_EQ(printer.EndDocument(&parent), 0);
}

TEST_F(PrinterTest, ARefusedStartIsReportedAndTheDialogStaysUntilTheEnd) {
    // The folder "missing" does not exist, so the output file cannot be created when the job
    // starts.
    SetDevice("Laser,PDF," + folder.File("missing/out.pdf"));
    Printer printer;
    ExpectReport();
    EXPECT_EQ(printer.StartDocument("Output", &parent), 0);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_EQ(report, "Unable to start printing of Output");
    // A refused start leaves the dialog up and the parent disabled. EndDocument has to be called
    // even after StartDocument gave 0, or the parent would stay locked.
    EXPECT_NE(AbortDialog(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(parent.GetWindowHandle()));
    EXPECT_EQ(printer.NewPage(), 1);
    EXPECT_EQ(printer.EndDocument(&parent), 0);
    EXPECT_EQ(AbortDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(parent.GetWindowHandle()));
}

// A page the file system will not take: the file may grow only a little past its start.
TEST_F(PrinterTest, ARefusedPageEndsTheJobWithoutAFile) {
    SetDevice("Laser,PDF," + folder.File("full.pdf"));
    Printer printer;
    ASSERT_EQ(printer.StartDocument("Output", &parent), 1);
    // The page needs enough varied text to outgrow the limit set below. Multiplying by 7919 gives
    // each line a different number, and the largest, 2999 * 7919, still fits an int.
    for (int line = 0; line < 3000; ++line) {
        printer.TextOut(line % 7, line, std::to_string(line * 7919).c_str());
    }
    // Passing the file size limit raises this signal, which ends the process by default. Ignored,
    // it lets the write fail with an error that the printer can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the earlier value can be put back
    // without special rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_EQ(printer.NewPage(), 1);
    // The limit applies to the whole process, so it is lifted before anything else has to write a
    // file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, SIG_DFL);
    // The failed write shows up only here, as 0, and the partly written file is gone.
    EXPECT_EQ(printer.EndDocument(&parent), 0);
    EXPECT_EQ(FilesLeft(), 0);
}

TEST_F(PrinterTest, SetUpOfADriverThatCannotBeLoadedIsReported) {
    // A driver name without an extension gets ".DRV" added, while one that has an extension is
    // used as it stands.
    const struct {
        const char* driver;
        const char* text;
    } cases[] = {{"NOSUCH", "Unable to load printer driver:  NOSUCH.DRV  (2)"},
                 {"NOSUCH.DLL", "Unable to load printer driver:  NOSUCH.DLL  (2)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        // The names are passed directly here, so no Device entry is needed.
        Printer printer("Laser", c.driver, "LPT1:");
        report.clear();
        ExpectReport();
        EXPECT_EQ(printer.SetupDriver(&parent), 0);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        EXPECT_EQ(report, c.text);
    }
}

TEST_F(PrinterTest, SetUpOfADriverWithoutItsEntryIsSilent) {
    setenv("LD_LIBRARY_PATH", QUORVEL_BARE_DRIVER_FOLDER, 1);
    Printer printer("Laser", "BARE", "LPT1:");
    // The result is 0, as for a driver that cannot be loaded, but without a box, so a caller
    // cannot tell the two apart by the result.
    EXPECT_EQ(printer.SetupDriver(&parent), 0);
    EXPECT_EQ(Session::FindTopLevel("printer"), nullptr);
    unsetenv("LD_LIBRARY_PATH");
}

// The platform's own drivers: the set-up chosen in their dialog is what the next printer of
// that device and port prints on; Cancel keeps nothing.
TEST_F(PrinterTest, TheDriversSetUpDialogKeepsTheChoiceForTheDeviceAndPort) {
    setenv("LD_LIBRARY_PATH", QUORVEL_PRINTER_DRIVER_FOLDER, 1);
    for (const char* driver : {"PDF", "PS.DRV"}) {
        SCOPED_TRACE(driver);
        // A null key removes the whole section, so the second driver does not start with the first
        // one's choices.
        WriteProfileStringA("Laser,LPT1:", nullptr, nullptr);
        Printer printer("Laser", driver, "LPT1:");
        WhenShown("Printer Setup", [](HWND dialog) {
            // rfind with position 0 can only match at the very start, so this checks how the text
            // begins and leaves the rest open.
            EXPECT_EQ(Session::TextOf(GetDlgItem(dialog, 204)).rfind("Laser on LPT1:", 0), 0u);
            SendDlgItemMessageA(dialog, 200, CB_SETCURSEL, 1, 0);  // Letter
            CheckRadioButton(dialog, 201, 202, 202);
            SetDlgItemTextA(dialog, 203, "2");
            // The click on button 1 confirms the dialog, and the choices made above are then found
            // in the profile section named after device and port.
            Session::Click(GetDlgItem(dialog, 1), {5, 5});
        });
        script.Start();
        EXPECT_EQ(printer.SetupDriver(&parent), 1);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        char paper[16] = {};
        GetProfileStringA("Laser,LPT1:", "Paper", "", paper, sizeof paper);
        EXPECT_STREQ(paper, "Letter");
        EXPECT_EQ(GetProfileIntA("Laser,LPT1:", "Copies", 0), 2u);
        // A new printer is built because the stored set-up is looked for when a context is made.
        const Printer next("Laser", driver, "LPT1:");
        // Letter is 8.5 by 11 inches. At 300 dots an inch that is 2550 by 3300, and the longer
        // side across shows that the second radio button turned the page.
        EXPECT_EQ(GetDeviceCaps(const_cast<Printer&>(next).GetHandle(), HORZRES), 3300);
        EXPECT_EQ(GetDeviceCaps(const_cast<Printer&>(next).GetHandle(), VERTRES), 2550);

        WhenShown("Printer Setup", [](HWND dialog) {
            // Another paper is selected before Cancel, so finding Letter afterwards shows that the
            // choice was discarded and not merely left unchanged.
            SendDlgItemMessageA(dialog, 200, CB_SETCURSEL, 4, 0);
            Session::Click(GetDlgItem(dialog, 2), {5, 5});
        });
        script.Start();
        EXPECT_EQ(printer.SetupDriver(&parent), 1);  // the entry was called
        GetProfileStringA("Laser,LPT1:", "Paper", "", paper, sizeof paper);
        EXPECT_STREQ(paper, "Letter");
    }
    unsetenv("LD_LIBRARY_PATH");
}

}  // namespace
