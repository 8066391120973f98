// The statistics window on the headless display, over a hidden main window and a status dialog
// that counts the window's deletion requests and deletes it as the real one does: what it shows
// for given counters, how it asks to be closed, the report it prints (read back from the PDF
// file it became) and the message log it opens in the editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "harness/script.h"
#include "harness/session.h"
#include "platform/process/program_fixture.h"
#include "printed_document.h"
#include "statistics/availability_dialog.h"
#include "temp_folder.h"
#include "toolkit/window/test_application.h"
#include "toolkit/printing/printer.h"
#include "toolkit/window/window.h"
#include "win/kernel.h"
#include "win/user.h"
#include "window/window_tree.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using harness::Session;

// Window() finds the dialog by this caption, so a changed title makes every lookup return null.
constexpr char kCaption[] = "Beam Availability Statistics";
constexpr int kUptimeItem = 3000;
constexpr int kDateItem = 3001;
constexpr int kTimeItem = 3002;
// The channel index is added to this base and to the next one, so the items must be numbered in
// channel order.
constexpr int kFirstAvailabilityItem = 3010;
constexpr int kFirstDropoutItem = 3020;
constexpr int kMessageTemplate = 5003;

// Stands in for the status dialog: it deletes the statistics window when asked to, and counts
// how often it was asked.
class StatusStandIn : public toolkit::ModelessDialog {
  public:
    explicit StatusStandIn(std::unique_ptr<AvailabilityDialog>& window)
        : ModelessDialog(kMessageTemplate, static_cast<toolkit::Window*>(nullptr)),
          statistics(window) {
        Show();
    }
    ~StatusStandIn() override { Close(); }

    int requests = 0;
    bool requestedDuringJob = false;

  protected:
    // The job state is read before the reset, at the moment of the request, and once true it stays
    // true, so a later request outside a job can't hide an earlier one inside it.
    win::INT_PTR OnCommand(int id, int) override {
        if (id == AvailabilityDialog::kDeletionRequest) {
            ++requests;
            requestedDuringJob = requestedDuringJob || toolkit::Printer::JobRunning();
            statistics.reset();
        }
        return 0;
    }

  private:
    std::unique_ptr<AvailabilityDialog>& statistics;
};

// The texts and counters live here and are shared with the dialog: a test changes a member, calls
// Refresh and reads the items back. Nothing is shown anew until a refresh.
class AvailabilityDialogTest : public ::testing::Test {
  protected:
    AvailabilityDialogTest() {
        std::strcpy(dateText, "Fri 22.Sept.1995");
        std::strcpy(timeText, "17:40:52");
    }
    // Members go in reverse order of declaration, so without this the counters, the texts and the
    // status dialog would be destroyed before the window that was given them.
    ~AvailabilityDialogTest() override { statistics.reset(); }

    void Open() {
        statistics = std::make_unique<AvailabilityDialog>(
            AvailabilityDialog::kTemplate, mainWindow, status, dateText, timeText, uptimeSeconds,
            dropoutCount, zeroSeconds);
        // A failed assertion leaves Open but not the calling test, which then goes on without a
        // window.
        ASSERT_NE(statistics->GetWindowHandle(), nullptr);
        session.Pump();
    }
    // As the status dialog refreshes it.
    void Refresh() const {
        // Sent, not posted: the items hold their new texts when this returns, without a pump.
        win::SendMessageA(Window(), win::WM_COMMAND, AvailabilityDialog::kRefreshCommand, 0);
    }
    // Looked up afresh at each call, so it gives null once the window is deleted; the tests use
    // that as proof of deletion.
    win::HWND Window() const { return Session::FindTopLevel(kCaption); }
    std::string Text(int id) const { return Session::TextOf(win::GetDlgItem(Window(), id)); }
    // Pumps after the click, so that whatever it left in the queue is handled before the test
    // looks at the outcome.
    void ClickItem(int id) {
        Session::Click(win::GetDlgItem(Window(), id), {5, 5});
        session.Pump();
    }

    Session session;
    toolkit_test::TestApplication application;
    // Only 40 high, so that plain centring would put the dialog above the screen: one 300 high
    // would start at (40 - 300) / 2 = -130.
    toolkit::Window mainWindow{win::SW_HIDE, "Main", 0,       0,
                               1024,         40,     nullptr, nullptr,
                               win::WS_OVERLAPPEDWINDOW};
    // Declared before status, which holds a reference to it.
    std::unique_ptr<AvailabilityDialog> statistics;
    StatusStandIn status{statistics};
    char dateText[kShortTextSize] = {};
    char timeText[kShortTextSize] = {};
    std::int32_t uptimeSeconds = 0;
    std::int32_t dropoutCount[kBeamChannelCount] = {};
    // Seconds without beam for each channel; the availability is the rest of the uptime as a
    // percentage.
    std::int32_t zeroSeconds[kBeamChannelCount] = {};
};

TEST_F(AvailabilityDialogTest, OpensCentredOverTheMainWindowWithMaximizeGreyed) {
    Open();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(win::IsWindowVisible(Window()));
    win::RECT main{};
    win::RECT own{};
    win::GetWindowRect(mainWindow.GetWindowHandle(), &main);
    win::GetWindowRect(Window(), &own);
    // Left plus right is twice the centre, so the comparison needs no halving, and a difference of
    // 1 allows for half a pixel of rounding.
    EXPECT_LE(std::abs((own.left + own.right) - (main.left + main.right)), 1);
    EXPECT_EQ(own.top, 0) << "centred over a main window lower than itself, kept on the screen";
    // FALSE fetches the window's present menu; TRUE would reset it to the default and lose the
    // greying.
    const win::HMENU menu = win::GetSystemMenu(Window(), win::FALSE);
    EXPECT_EQ(win::GetMenuState(menu, win::SC_MAXIMIZE, win::MF_BYCOMMAND) &
                  (win::MF_GRAYED | win::MF_DISABLED),
              win::MF_GRAYED | win::MF_DISABLED);
}

TEST_F(AvailabilityDialogTest, TheUptimeIsShownAsDaysHoursMinutesAndSeconds) {
    Open();
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. 86399 and 345599 lie one second short of a
    // full day, where a wrong carry would show; 864000 needs two digits for the days.
    const struct {
        std::int32_t seconds;
        const char* shown;
    } cases[] = {
        {90061, "1 01:01:01"}, {59, "0 00:00:59"},      {86400, "1 00:00:00"},
        {86399, "0 23:59:59"}, {345599, "3 23:59:59"}, {864000, "10 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        uptimeSeconds = c.seconds;
        Refresh();
        EXPECT_EQ(Text(kUptimeItem), c.shown);
    }
}

TEST_F(AvailabilityDialogTest, AvailabilityIsTheShareOfTheUptimeWithBeamToOneDecimal) {
    Open();
    // The figure is 100 * (uptime - zero) / uptime, rounded: 3 and 1 give 66.67, shown as 66.7.
    // One second lost in three days (259200 s) gives 99.9996, which rounds up to 100.0, so a full
    // figure doesn't prove that no beam was lost.
    const struct {
        std::int32_t uptime;
        std::int32_t zero;
        const char* shown;
    } cases[] = {
        {3600, 360, " 90.0"},  // five characters, one leading blank
        {3600, 3600, "  0.0"}, {3600, 0, "100.0"},  {3, 1, " 66.7"},
        {1000, 1, " 99.9"},    {1000, 999, "  0.1"}, {86400 * 3, 1, "100.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        uptimeSeconds = c.uptime;
        for (int channel = 0; channel < kBeamChannelCount; ++channel) {
            // Only IP2 loses beam, so a mixed-up channel index would show in the Inj1 check below.
            zeroSeconds[channel] = channel == kIP2 ? c.zero : 0;
        }
        Refresh();
        EXPECT_EQ(Text(kFirstAvailabilityItem + kIP2), c.shown);
        EXPECT_EQ(Text(kFirstAvailabilityItem + kInj1), "100.0") << "each channel its own";
    }
}

TEST_F(AvailabilityDialogTest, DropoutCountsAreShownWithoutBlanksAndInFull) {
    Open();
    // The last count is the largest a 32-bit signed integer holds, ten digits that must not be cut
    // to a column width.
    const std::int32_t counts[kBeamChannelCount] = {0, 7, 9999, 12345, 2147483647};
    const char* const shown[kBeamChannelCount] = {"0", "7", "9999", "12345", "2147483647"};
    std::memcpy(dropoutCount, counts, sizeof counts);
    uptimeSeconds = 100;
    Refresh();
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(Text(kFirstDropoutItem + channel), shown[channel]);
    }
}

TEST_F(AvailabilityDialogTest, BeforeTheFirstStepOnlyTheAvailabilityKeepsTheTemplatesFigures) {
    dropoutCount[kNA] = 3;  // never so at uptime 0, but it shows that the dropouts are written
    // With uptime 0 there is no share to work out, so this must leave the 100.0 alone. It counts
    // from the later refresh on: at uptime 10 it gives (10 - 5) / 10, the 50.0 expected there.
    zeroSeconds[kNA] = 5;
    Open();
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(Text(kFirstAvailabilityItem + channel), "100.0");
    }
    EXPECT_EQ(Text(kFirstDropoutItem + kNA), "3");
    EXPECT_EQ(Text(kFirstDropoutItem + kInj1), "0");
    EXPECT_EQ(Text(kUptimeItem), "0 00:00:00");
    EXPECT_EQ(Text(kDateItem), "Fri 22.Sept.1995");
    EXPECT_EQ(Text(kTimeItem), "17:40:52");

    // The texts are read again at every refresh.
    std::strcpy(dateText, "Sat 23.Sept.1995");
    std::strcpy(timeText, "00:00:07");
    uptimeSeconds = 10;
    Refresh();
    EXPECT_EQ(Text(kFirstAvailabilityItem + kNA), " 50.0");
    EXPECT_EQ(Text(kDateItem), "Sat 23.Sept.1995");
    EXPECT_EQ(Text(kTimeItem), "00:00:07");
}

// The close box of a window, in screen coordinates, found as a click there is hit-tested.
win::POINT CloseBoxOf(win::HWND window) {
    win::RECT rect{};
    win::GetWindowRect(window, &rect);
    // Searches the top 40 rows, each from the right edge leftwards, so the first hit is the upper
    // right corner of the box. The point returned lies 3 pixels further in, off the border.
    // WM_NCHITTEST takes screen coordinates, as GetWindowRect gives them, so nothing is converted.
    for (int y = rect.top; y < rect.top + 40; ++y) {
        for (int x = rect.right - 1; x > rect.right - 60; --x) {
            const win::LPARAM at =
                win::MAKELPARAM(static_cast<win::WORD>(x), static_cast<win::WORD>(y));
            if (win::SendMessageA(window, win::WM_NCHITTEST, 0, at) == win::HTCLOSE) {
                return {x - 3, y + 3};
            }
        }
    }
    // No close box found; the caller tests x for this before it clicks.
    return {-1, -1};
}

TEST_F(AvailabilityDialogTest, ExitTheCancelCommandAndTheCloseBoxEachAskOnceToBeDeleted) {
    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {
        {"Exit", [&] { ClickItem(1); }},
        // What the dialog manager sends for Esc when it handles the window's keyboard.
        {"cancel", [&] { win::SendMessageA(Window(), win::WM_COMMAND, win::IDCANCEL, 0); }},
        {"close box",
         [&] {
             const win::POINT box = CloseBoxOf(Window());
             ASSERT_NE(box.x, -1);
             Session::PressMouseOnScreen(box);
             Session::ReleaseMouseOnScreen(box);
             session.Pump();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Open();
        const int before = status.requests;
        way.close();
        EXPECT_EQ(status.requests, before + 1);
        EXPECT_EQ(statistics, nullptr);
        EXPECT_EQ(Window(), nullptr);
    }
}

TEST_F(AvailabilityDialogTest, OtherCommandsDoNothing) {
    Open();
    for (const int id : {0, 206, 3050, 3004, 1000}) {
        SCOPED_TRACE(id);
        win::SendMessageA(Window(), win::WM_COMMAND, static_cast<win::WPARAM>(id), 0);
    }
    // Lets a request that was posted rather than sent arrive before the count is read.
    session.Pump();
    EXPECT_EQ(status.requests, 0);
    EXPECT_NE(Window(), nullptr);
}

TEST_F(AvailabilityDialogTest, WithoutTheStatusDialogsWindowNoRequestIsSent) {
    Open();
    status.Close();
    ClickItem(1);
    win::SendMessageA(Window(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    EXPECT_EQ(status.requests, 0);
    EXPECT_NE(Window(), nullptr) << "the window stays until its owner deletes it";
}

// The report goes to a PDF file of the test's own; no CUPS server is asked.
class PrintedReportTest : public AvailabilityDialogTest {
  protected:
    // PDF places are in points, 72 to the inch, and the page is laid out at 300 units to the inch,
    // so one unit is 0.24 points.
    static constexpr double kPointsPerUnit = 72.0 / 300.0;
    static constexpr double kCharWidth = 30 * kPointsPerUnit;  // the page font's fixed pitch
    // Integer division: 3508 / 60 gives 58 units, or 13.92 points a step. The remainder must be
    // dropped here too, or the expected lines would drift down the page.
    static constexpr int kA4LineStep = 3508 / 60;

    PrintedReportTest() {
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);
        // Must come before the profile is written, so that the entry goes into the test's own
        // file.
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
        // The entry reads name, driver, port; the port is the path of the PDF file, which is how
        // the report lands where ExpectLines reads it.
        win::WriteProfileStringA("windows", "Device", ("Laser,PDF," + report).c_str());
    }
    ~PrintedReportTest() override { unsetenv("QUORVEL_PROFILE"); }

    // The text of the line a number of steps down the page, each word at the column its place
    // gives in the fixed pitch, so that the blanks between them count.
    static std::string LineAt(const testing::PrintedPdf& pdf, int steps) {
        std::string line;
        for (const testing::PrintedWord& word : pdf.words) {
            // Lines are at least 13.92 points apart, so a tolerance of 1 point can't take a word
            // from a neighbouring line.
            if (std::abs(word.yMin - steps * kA4LineStep * kPointsPerUnit) >= 1.0) {
                continue;
            }
            // A character is 7.2 points wide, so a word at x = 72 starts in column 10, where the
            // heading has "Outs". Rounding absorbs small deviations in the place read back.
            const auto column = static_cast<std::size_t>(std::lround(word.xMin / kCharWidth));
            // Grows the line with blanks only when the word reaches past its end, so the words may
            // come in any order.
            if (line.size() < column + word.text.size()) {
                line.resize(column + word.text.size(), ' ');
            }
            line.replace(column, word.text.size(), word.text);
        }
        return line;
    }

    // With everyLine, no word of the page may stand off the lines given.
    void ExpectLines(const std::vector<std::pair<int, std::string>>& lines,
                     bool everyLine = false) const {
        const testing::PrintedPdf pdf = testing::ReadPdf(report);
        ASSERT_TRUE(pdf.readable);
        EXPECT_EQ(pdf.pages, 1);
        std::size_t words = 0;
        for (const auto& [steps, text] : lines) {
            SCOPED_TRACE(text);
            EXPECT_EQ(LineAt(pdf, steps), text);
            // The words on the listed lines are added up; as no word can match two different
            // steps, a sum equal to the page's total means that none stands elsewhere. The extra
            // capture of steps is there because a lambda can't portably capture a structured
            // binding by default.
            words += static_cast<std::size_t>(std::count_if(
                pdf.words.begin(), pdf.words.end(), [&, steps = steps](const auto& word) {
                    return std::abs(word.yMin - steps * kA4LineStep * kPointsPerUnit) < 1.0;
                }));
        }
        if (everyLine) {
            EXPECT_EQ(words, pdf.words.size()) << "a word off every line";
        }
    }

    testing::TempFolder folder;
    // Declared after folder, from which it is built.
    const std::string report = folder.File("statistics.pdf");
};

TEST_F(PrintedReportTest, PrintSetsEveryLineWithItsColumnsInTheFixedPitch) {
    uptimeSeconds = 90061;
    // Of 90061 seconds, 9006 lost leave 90.0 %, 30020 leave 66.7 %, and a single one rounds to
    // 100.0 %.
    const std::int32_t zero[kBeamChannelCount] = {9006, 0, 90061, 30020, 1};
    const std::int32_t outs[kBeamChannelCount] = {3, 0, 12345, 7, 1};
    std::memcpy(zeroSeconds, zero, sizeof zero);
    Open();
    std::memcpy(dropoutCount, outs, sizeof outs);  // counted since the last refresh
    ClickItem(202);
    EXPECT_EQ(Text(kFirstDropoutItem + kIP2), "12345") << "refreshed for the report";
    ExpectLines({
        {2, "    Beam Availability Statistics"},
        {6, "Fri 22.Sept.1995 17:40:52 Uptime: 1 01:01:01"},
        {10, "          Outs    Available"},
        {12, "   Inj1:     3      90.0 %"},
        {14, "   Inj2:     0     100.0 %"},
        {16, "   IP2:  12345       0.0 %"},
        {18, "   HE:       7      66.7 %"},
        {20, "   NA:       1     100.0 %"},
    }, true);
    EXPECT_NE(Window(), nullptr);
    EXPECT_TRUE(win::IsWindowEnabled(mainWindow.GetWindowHandle())) << "enabled again";
}

TEST_F(PrintedReportTest, BeforeTheFirstStepTheReportPrintsWhatTheWindowShows) {
    // kTargetsME is the channel printed as HE. Counts end in column 13, five wide; the sixth digit
    // pushes the rest of the line one column right, so 100.0 starts at 20 instead of 19.
    dropoutCount[kTargetsME] = 123456;  // wider than its column: set in full
    Open();
    ClickItem(202);
    ExpectLines({
        {6, "Fri 22.Sept.1995 17:40:52 Uptime: 0 00:00:00"},
        {12, "   Inj1:     0     100.0 %"},
        {18, "   HE:   123456     100.0 %"},
    });
}

// Exit is waiting in the queue when Print starts; the job's abort procedure takes it while the
// page goes out. The request is sent once the report is out, not from under it.
TEST_F(PrintedReportTest, ACloseDuringThePrintWaitsUntilTheReportIsOut) {
    uptimeSeconds = 60;
    Open();
    // Posted, so it waits in the queue, while the Print command below is sent and so runs first.
    win::PostMessageA(Window(), win::WM_COMMAND, 1, 0);
    win::SendMessageA(Window(), win::WM_COMMAND, 202, 0);
    win::MSG left{};
    // Only looks, without a pump: dispatching here would let an Exit that the job had left behind
    // pass unnoticed. The request, too, must have been made by the time the Print command
    // returned.
    EXPECT_EQ(win::PeekMessageA(&left, nullptr, 0, 0, win::PM_NOREMOVE), win::FALSE)
        << "the job took the Exit";
    EXPECT_EQ(status.requests, 1);
    EXPECT_FALSE(status.requestedDuringJob);
    EXPECT_EQ(statistics, nullptr);
    ExpectLines({{12, "   Inj1:     0     100.0 %"}});
}

TEST_F(PrintedReportTest, WithoutAPrinterThePrinterSaysSoAndTheWindowStays) {
    // A null value removes the entry, which leaves no default printer.
    win::WriteProfileStringA("windows", "Device", nullptr);
    setenv("CUPS_SERVER", "127.0.0.1:9", 1);
    Open();
    std::string told;
    // The Print command below doesn't return while the message box is open, so the script has to
    // be started first; it reads the box and closes it with Return from within that call.
    harness::Script script(session.Clock());
    script.WaitUntil([] { return Session::FindTopLevel("printer") != nullptr; }, 2000, "the box")
        .Then([&] {
            // 0xFFFF is the id of the text item in a message box.
            told = Session::TextOf(
                win::GetDlgItem(Session::FindTopLevel("printer"), static_cast<int>(0xFFFF)));
            Session::TypeKey(win::VK_RETURN);
        });
    script.Start();
    win::SendMessageA(Window(), win::WM_COMMAND, 202, 0);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_FALSE(told.empty());
    EXPECT_FALSE(fs::exists(report));
    EXPECT_NE(Window(), nullptr);
    EXPECT_EQ(status.requests, 0);
}

// Messgs in a working directory of its own, with PATH leading to fake programs only.
class MessageLogTest : public AvailabilityDialogTest {
  protected:
    // The working directory and PATH belong to the whole process, so the destructor puts both
    // back. The old directory is already saved here, as member initialisers run before this body.
    // PATH holds a single folder, so an editor installed on the machine isn't found.
    MessageLogTest() {
        EXPECT_EQ(chdir(working.Path().c_str()), 0);
        const char* path = getenv("PATH");
        // Copied at once, because setenv may invalidate the pointer that getenv returned.
        savedPath = path != nullptr ? path : "";
        setenv("PATH", programs.Path().c_str(), 1);
    }
    // This body runs before the members are destroyed, so the process has left the working folder
    // by the time its object goes.
    ~MessageLogTest() override {
        setenv("PATH", savedPath.c_str(), 1);
        EXPECT_EQ(chdir(original.c_str()), 0);
    }

    // What the fake editor wrote once it has: its name and its arguments.
    std::string Recorded() const {
        // The editor is a process of its own and may write after the click has returned; this
        // waits up to 1000 * 10 ms, ten seconds, and then reads regardless.
        for (int i = 0; i < 1000 && !fs::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return testing::ReadFileBytes(record);
    }

    fs::path original = fs::current_path();
    testing::TempFolder working;
    testing::TempFolder programs;
    // Needs programs to be constructed first.
    fs::path record = programs.Path() / "record";
    std::string savedPath;
};

TEST_F(MessageLogTest, MessgsOpensTheLogOfTheWorkingDirectoryInTheEditor) {
    testing::WriteRecorder(programs, "quorvel-notepad", record);
    working.Write("Quorvel.Txt", {'x'});
    Open();
    ClickItem(203);
    // The editor gets one argument, the log's path with its folder and not the bare file name.
    EXPECT_EQ(Recorded(), "[quorvel-notepad]\n[" + (working.Path() / "Quorvel.Txt").string() + "]\n");
    EXPECT_NE(Window(), nullptr);
}

TEST_F(MessageLogTest, WithoutAnEditorMessgsSaysNothing) {
    working.Write("Quorvel.Txt", {'x'});
    Open();
    // Counts the top-level windows whatever their captions, so a message box with any title would
    // raise the number.
    const std::size_t windows = win::window::Tree().TopLevels().size();
    ClickItem(203);
    EXPECT_EQ(win::window::Tree().TopLevels().size(), windows) << "no box";
    EXPECT_NE(Window(), nullptr);
}

}  // namespace
}  // namespace quorvel
