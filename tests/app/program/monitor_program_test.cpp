// The whole monitor in-process, on the headless display with a manual clock, driven by a script
// from the idle queue while the status dialog's modal run keeps the test waiting: the texts of
// the panel and of every box it shows, the unconnected mode by the clock, and the ways out.
#include <string>
#include <vector>

#include "log_title.h"
#include "loopback_sender.h"
#include "monitor_program_fixture.h"
#include "sample_datagrams.h"
#include "window/window_tree.h"

namespace quorvel {
namespace {

using harness::Session;
using testing::DataDatagram;
using testing::LoopbackSender;
using testing::StatusPage;
using testing::StatusText;

// Limit in milliseconds of the manual clock for the notice to go or to come back. The line is
// blank for five seconds from a multiple of ten, so either change comes well within twelve.
constexpr int kNotConnectedLimitMs = 12000;
const std::string kTitle = testing::LogTitle();

// The calls on script only queue steps; nothing happens until Run starts the program, with Quit's
// steps last. What the steps capture by reference must therefore live until Run returns. Each
// datagram is followed by a wait for a text that only it brings, so the checks after it see its
// values.
TEST_F(MonitorProgramTest, ThePanelShowsWhatEachKindOfDatagramSays) {
    TestPort port;
    // Keeps the number but frees the port, so that the program can bind it.
    port.Release();
    const LoopbackSender sender;
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel")
        .Then([&] {
            EXPECT_EQ(Field(2007), "1500") << "the template's text until a datagram comes";
            sender.Send(port.number, DataDatagram("1480"));
        })
        .WaitUntil([] { return Field(2007) == "1480"; }, 3000, "the data datagram")
        .Then([] {
            EXPECT_EQ(Field(2000), "Tue 26.Oct.1995");
            EXPECT_EQ(Field(2001), "08:15:30");
            EXPECT_EQ(Field(2003), "12.4");
            EXPECT_EQ(Field(2004), "101");
            EXPECT_EQ(Field(2005), "97");
            EXPECT_EQ(Field(2006), "19");
            EXPECT_EQ(Field(2008), "1420");
        })
        .Then([&] { sender.Send(port.number, StatusText("Injektor 2 : tuning", "operator call")); })
        .WaitUntil([] { return Field(2015) == "operator call"; }, 3000, "the status texts")
        .Then([] {
            EXPECT_EQ(Field(2009), "Injektor 1 : beam on");
            EXPECT_EQ(Field(2011), "Injektor 2 : tuning");
            EXPECT_EQ(Field(2013), "Ring : stored");
            // The status text brings its own time, which replaces the 08:15:30 of the data
            // datagram.
            EXPECT_EQ(Field(2001), "12:00:00");
        })
        .Then([&] { sender.Send(port.number, StatusPage()); })
        .WaitUntil([] { return Field(2015) == "Shift leader: B. Meier"; }, 3000, "the page")
        .Then([] {
            // This is also the template's text, but the field has shown 1480 since the first
            // datagram, so it must come from the page.
            EXPECT_EQ(Field(2007), "1500");
            EXPECT_EQ(Field(2000), "Fri 22.Sept.1995");
        });
    Quit();
    EXPECT_EQ(Run(port.Text()), 0);
    // Only the status texts are logged, not the data datagram or the page. The three lines on the
    // machines make one entry and the operator's line another, each with its date and ended by a
    // blank line.
    EXPECT_EQ(Log(), kTitle +
                         "Mon 25.Oct.1995  12:00:00\r\nInjektor 1 : beam on\r\n"
                         "Injektor 2 : tuning\r\nRing : stored\r\n\r\n"
                         "Mon 25.Oct.1995  12:00:00\r\noperator call\r\n\r\n");
}

TEST_F(MonitorProgramTest, WithoutAnArgumentTheDefaultPortIsToldInTheWindowsBox) {
    std::string told;
    script.WaitUntil([] { return Shown("window"); }, 2000, "the box")
        .Then([&] {
            // The text is kept for the check after Run, because the box is gone by then.
            told = BoxText("window");
            Session::TypeKey(win::VK_RETURN);
        })
        .WaitUntil([] { return Panel() != nullptr && !Shown("window"); }, 2000, "the panel");
    // A monitor already running here would hold the default port: its box comes first then.
    script.Then([] {
        // This box has the same caption as the quit question. Left open, it would be taken for the
        // question by the wait in Quit.
        if (Shown("Quorvel")) {
            Session::TypeKey(win::VK_RETURN);
        }
    });
    Quit();
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(told, "No TCP/IP port via\ncommand line passed.\ndefault 43981 taken.");
}

TEST_F(MonitorProgramTest, APortInUseIsToldWithItsErrorAndTheMonitorRunsUnconnected) {
    // Not released, unlike in the other tests, so the port stays bound while the program tries to
    // take it.
    const TestPort taken;
    std::string told;
    script.WaitUntil([] { return Shown("Quorvel"); }, 2000, "the box")
        .Then([&] {
            told = BoxText("Quorvel");
            Session::TypeKey(win::VK_RETURN);
        })
        .WaitUntil([] { return Panel() != nullptr && Field(2015) == "Not connected to Varex."; },
                   3000, "the unconnected mode");
    Quit();
    EXPECT_EQ(Run(taken.Text()), 0);
    // 10048 is the Winsock number for an address already in use.
    EXPECT_EQ(told, ">> Error Binding Socket, errno = 10048 <<");
}

// Port 0 on the command line starts the unconnected mode without an error box. The clock is the
// manual one, so the dates and seconds expected here are exact.
TEST_F(MonitorProgramTest, UnconnectedTheClockAndTheNoticesFollowTheComputersTime) {
    std::string blankAt;
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel")
        .WaitUntil([] { return Field(2015) == "Not connected to Varex."; }, 2000, "the notice")
        .Then([] { EXPECT_EQ(Field(2000), "Wed 25.Oct.1995"); })
        .WaitUntil([] { return Field(2015).empty(); }, kNotConnectedLimitMs, "a blank line 7")
        .Then([&] { blankAt = Field(2001); })
        .WaitUntil([] { return Field(2015) == "Not connected to Varex."; }, kNotConnectedLimitMs,
                   "the notice again")
        .Then([&] {
            // The notice returns within the first minute, and so the blank before it was in that
            // minute too. The seconds can be subtracted without a carry.
            EXPECT_EQ(Field(2001).substr(0, 6), "12:00:");
            const int blank = std::stoi(blankAt.substr(6));
            const int back = std::stoi(Field(2001).substr(6));
            EXPECT_EQ(back - blank, 5) << "five seconds blank";
        });
    Quit();
    EXPECT_EQ(Run("0"), 0);
    // The first tick follows second 0, a multiple of ten; then the rules take the seconds as
    // they come.
    const std::string start = kTitle + "Wed 25.Oct.1995  12:00:00\r\n(empty)\r\n\r\n" +
                              "Wed 25.Oct.1995  12:00:00\r\nNot connected to Varex.\r\n\r\n";
    // Only the beginning is compared, because the log goes on growing with each change of the line
    // until the program ends.
    EXPECT_EQ(Log().substr(0, start.size()), start);
}

TEST_F(MonitorProgramTest, TheSystemMenuHasTheAboutBoxAndNeitherCloseNorMaximize) {
    TestPort port;
    port.Release();
    win::UINT closeState = 0;
    win::UINT maximizeState = 0;
    std::string about;
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel")
        .Then([&] {
            const win::HMENU menu = win::GetSystemMenu(Panel(), win::FALSE);
            closeState = win::GetMenuState(menu, win::SC_CLOSE, win::MF_BYCOMMAND);
            maximizeState = win::GetMenuState(menu, win::SC_MAXIMIZE, win::MF_BYCOMMAND);
            char text[40] = {};
            win::GetMenuStringA(menu, 101, text, sizeof text, win::MF_BYCOMMAND);
            about = text;
            // Posted and not sent: the About box is modal, and a sent message would not return to
            // the script until the box was closed.
            win::PostMessageA(Panel(), win::WM_SYSCOMMAND, 101, 0);
        })
        .WaitUntil([] { return Shown("About Quorvel for Windows"); }, 2000, "the About box")
        .Then([] { Session::TypeKey(win::VK_RETURN); })
        .WaitUntil([] { return !Shown("About Quorvel for Windows"); }, 2000, "OK")
        .Then([] {
            // In an ordinary dialog these keys would press Cancel and the default button and so
            // end it. The wait that follows gives such an end time to show.
            Session::TypeKey(win::VK_ESCAPE);
            Session::TypeKey(win::VK_RETURN);
        })
        .Wait(2000)
        .Then([] {
            EXPECT_NE(Panel(), nullptr) << "Esc and Enter do nothing";
            AltKey('E');
        })
        .WaitUntil([] { return Shown("Quorvel"); }, 2000, "the quit question")
        .Then([] {
            EXPECT_EQ(Session::TextOf(Session::FindChild(Session::FindTopLevel("Quorvel"), 201)),
                      "Do you really want to quit ?");
            // 7 is the standard number of the No button; Quit presses 6, which is Yes.
            PressButton("Quorvel", 7);
        })
        .Wait(2000)
        .Then([] { EXPECT_NE(Panel(), nullptr) << "No goes on"; });
    Quit();
    EXPECT_EQ(Run(port.Text()), 0);
    EXPECT_EQ(about, "&About Quorvel...");
    // Both bits must be set, so the mask is compared with itself and not just with zero.
    EXPECT_EQ(closeState & (win::MF_GRAYED | win::MF_DISABLED), win::MF_GRAYED | win::MF_DISABLED);
    EXPECT_EQ(maximizeState & (win::MF_GRAYED | win::MF_DISABLED),
              win::MF_GRAYED | win::MF_DISABLED);
}

constexpr char kSelection[] = "History Display Selection";
constexpr char kPlot[] = "Last hour of HE";

// The top-level windows captioned so, front to back.
std::vector<win::HWND> WindowsNamed(const std::string& caption) {
    std::vector<win::HWND> found;
    // Walks all top-level windows, because the plots share one caption and a search by caption
    // gives a single window.
    for (const win::HWND window : win::window::Tree().TopLevels()) {
        if (Session::TextOf(window) == caption) {
            found.push_back(window);
        }
    }
    return found;
}

TEST_F(MonitorProgramTest, HistoryOpensPlotsOfTheCurrentsUpToTenAndTheEndClosesThem) {
    TestPort port;
    port.Release();
    const LoopbackSender sender;
    std::vector<win::HWND> plots;
    // Queues the opening of one plot by way of the selection dialog. Button 1 is OK and takes the
    // choice as the dialog offers it, which is HE over the last hour. Waiting for the dialog to go
    // keeps the next round from finding it still open.
    const auto openPlot = [&] {
        script.Then([] { PressButton(kPanelCaption, 205); })
            .WaitUntil([&] { return Shown(kSelection); }, 2000, "the selection")
            .Then([] { PressButton(kSelection, 1); })
            .WaitUntil([] { return !Shown(kSelection); }, 2000, "the selection's end");
    };
    // After a first tick at second 0 the datagram's 08:15:30 fills the hour's ring with its
    // currents within one tick.
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel")
        .Wait(2000)
        .Then([&] { sender.Send(port.number, DataDatagram("1480")); })
        .WaitUntil([] { return Field(2008) == "1420"; }, 3000, "the currents");
    openPlot();
    script.Then([&] {
        plots = WindowsNamed(kPlot);
        // A failed assertion leaves only this step, before plots[0] is used; the rest of the
        // script still runs and ends the program.
        ASSERT_EQ(plots.size(), 1u);
        EXPECT_EQ(win::GetActiveWindow(), plots[0]) << "a new plot comes to the front";
        win::RECT place{};
        win::GetWindowRect(plots[0], &place);
        EXPECT_EQ(place.left, 100);
        EXPECT_EQ(place.top, 100);
        EXPECT_EQ(place.right - place.left, 380);
        EXPECT_EQ(place.bottom - place.top, 200);
        // HE's 1420 µA over the whole hour: the trace at full scale, 116 units up.
        win::RECT client{};
        win::GetClientRect(plots[0], &client);
        // All samples are equal, so each is at 100 percent and the trace is level at 16 + 100 =
        // 116. Any column within it would do; 100 units from the right is point 266.
        EXPECT_EQ(Session::PixelAt(plots[0], {client.right - 100, client.bottom - 116}),
                  win::RGB(255, 255, 255));
    });
    // With the first plot these make eleven requests, one more than there are slots.
    for (int more = 0; more < 10; ++more) {
        openPlot();
    }
    script.Then([&] {
        plots = WindowsNamed(kPlot);
        EXPECT_EQ(plots.size(), 10u) << "an eleventh is not opened";
    });
    Quit();
    EXPECT_EQ(Run(port.Text()), 0);
    // An empty list would let the loop below pass without checking a window.
    ASSERT_FALSE(plots.empty());
    for (const win::HWND plot : plots) {
        EXPECT_EQ(win::IsWindow(plot), win::FALSE);
    }
}

}  // namespace
}  // namespace quorvel
