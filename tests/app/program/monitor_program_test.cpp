// The whole monitor in-process, on the headless display with a manual clock, driven by a script
// from the idle queue while the status dialog's modal run keeps the test waiting: the texts of
// the panel and of every box it shows, the unconnected mode by the clock, and the ways out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/script.h"
#include "harness/session.h"
#include "loopback_sender.h"
#include "program/quorvel_application.h"
#include "resource/module_registry.h"
#include "sample_datagrams.h"
#include "temp_folder.h"
#include "toolkit/dialog/dialog.h"
#include "win/user.h"
#include "win/winsock.h"
#include "window/window_tree.h"

namespace quorvel {
namespace {

using harness::Session;
using testing::DataDatagram;
using testing::LoopbackSender;
using testing::StatusPage;
using testing::StatusText;

constexpr char kPanelCaption[] = "Quorvel via UDP/IP";
constexpr int kNotConnectedLimitMs = 12000;
const std::string kTitle = "Quorvel Messages:\r\n============================\r\n\r\n";

// A port nobody holds just now, or one held for the test's length.
class TestPort {
  public:
    TestPort() {
        win::WSAStartup(0x0101, &data);
        socket = win::socket(win::AF_INET, win::SOCK_DGRAM, 0);
        win::sockaddr_in address{};
        address.sin_family = win::AF_INET;
        win::bind(socket, reinterpret_cast<const win::sockaddr*>(&address), sizeof address);
        int length = sizeof address;
        win::getsockname(socket, reinterpret_cast<win::sockaddr*>(&address), &length);
        number = win::ntohs(address.sin_port);
    }
    ~TestPort() { Release(); }
    TestPort(const TestPort&) = delete;
    TestPort& operator=(const TestPort&) = delete;

    void Release() {
        if (socket != win::INVALID_SOCKET) {
            win::closesocket(socket);
            win::WSACleanup();
            socket = win::INVALID_SOCKET;
        }
    }
    std::string Text() const { return std::to_string(number); }

    int number = 0;

  private:
    win::WSADATA data{};
    win::SOCKET socket = win::INVALID_SOCKET;
};

class MonitorProgramTest : public ::testing::Test {
  protected:
    MonitorProgramTest() {
        EXPECT_EQ(chdir(folder.Path().c_str()), 0);
        std::ofstream(folder.File("win.ini")) << "";
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
        instance = win::resource::RegisterModuleResources(QuorvelModuleResources(),
                                                          win::resource::ModuleRole::Program);
    }
    ~MonitorProgramTest() override {
        win::resource::UnregisterModuleResources(instance);
        unsetenv("QUORVEL_PROFILE");
    }

    // Runs the program on the command line until it ends, the script acting on it meanwhile;
    // its exit code.
    int Run(const std::string& commandLine) {
        script.Start();
        const int code = toolkit::ProgramEntry(QuorvelApplication::Create, instance, nullptr,
                                               commandLine.c_str(), win::SW_SHOWNORMAL);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        return code;
    }

    static win::HWND Panel() { return Session::FindTopLevel(kPanelCaption); }
    static bool Shown(const std::string& caption) {
        const win::HWND window = Session::FindTopLevel(caption);
        return window != nullptr && win::IsWindowVisible(window) != win::FALSE;
    }
    static std::string Field(int id) { return Session::TextOf(Session::FindChild(Panel(), id)); }
    // The text of a box made by MessageBoxA: its one static item.
    static std::string BoxText(const std::string& caption) {
        return Session::TextOf(
            win::GetDlgItem(Session::FindTopLevel(caption), static_cast<int>(0xFFFF)));
    }
    static void PressButton(const std::string& caption, int id) {
        Session::Click(Session::FindChild(Session::FindTopLevel(caption), id), {5, 5});
    }
    static void AltKey(int letter) {
        Session::KeyDown(win::VK_MENU);
        Session::TypeKey(letter);
        Session::KeyUp(win::VK_MENU);
    }
    // Exit, confirmed: the question's Yes; then time for the tick that ends the program, which
    // leaves the rest of the wait undone.
    void Quit() {
        script.Then([] { AltKey('E'); })
            .WaitUntil([] { return Shown("Quorvel"); }, 2000, "the quit question")
            .Then([] { PressButton("Quorvel", 6); })
            .Wait(5000);
    }

    std::string Log() const { return testing::ReadFileBytes(folder.File("Quorvel.Txt")); }

    testing::TempFolder folder;
    Session session;
    harness::Script script{session.Clock()};
    win::HINSTANCE instance = nullptr;
};

TEST_F(MonitorProgramTest, ThePanelShowsWhatEachKindOfDatagramSays) {
    TestPort port;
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
            EXPECT_EQ(Field(2001), "12:00:00");
        })
        .Then([&] { sender.Send(port.number, StatusPage()); })
        .WaitUntil([] { return Field(2015) == "Shift leader: B. Meier"; }, 3000, "the page")
        .Then([] {
            EXPECT_EQ(Field(2007), "1500");
            EXPECT_EQ(Field(2000), "Fri 22.Sept.1995");
        });
    Quit();
    EXPECT_EQ(Run(port.Text()), 0);
    EXPECT_EQ(Log(), kTitle +
                         "Mon 25.Oct.1995  12:00:00\r\nInjektor 1 : beam on\r\n"
                         "Injektor 2 : tuning\r\nRing : stored\r\n\r\n"
                         "Mon 25.Oct.1995  12:00:00\r\noperator call\r\n\r\n");
}

TEST_F(MonitorProgramTest, WithoutAnArgumentTheDefaultPortIsToldInTheWindowsBox) {
    std::string told;
    script.WaitUntil([] { return Shown("window"); }, 2000, "the box")
        .Then([&] {
            told = BoxText("window");
            Session::TypeKey(win::VK_RETURN);
        })
        .WaitUntil([] { return Panel() != nullptr && !Shown("window"); }, 2000, "the panel");
    // A monitor already running here would hold the default port: its box comes first then.
    script.Then([] {
        if (Shown("Quorvel")) {
            Session::TypeKey(win::VK_RETURN);
        }
    });
    Quit();
    EXPECT_EQ(Run(""), 0);
    EXPECT_EQ(told, "No TCP/IP port via\ncommand line passed.\ndefault 43981 taken.");
}

TEST_F(MonitorProgramTest, APortInUseIsToldWithItsErrorAndTheMonitorRunsUnconnected) {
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
    EXPECT_EQ(told, ">> Error Binding Socket, errno = 10048 <<");
}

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
            win::PostMessageA(Panel(), win::WM_SYSCOMMAND, 101, 0);
        })
        .WaitUntil([] { return Shown("About Quorvel for Windows"); }, 2000, "the About box")
        .Then([] { Session::TypeKey(win::VK_RETURN); })
        .WaitUntil([] { return !Shown("About Quorvel for Windows"); }, 2000, "OK")
        .Then([] {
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
            PressButton("Quorvel", 7);
        })
        .Wait(2000)
        .Then([] { EXPECT_NE(Panel(), nullptr) << "No goes on"; });
    Quit();
    EXPECT_EQ(Run(port.Text()), 0);
    EXPECT_EQ(about, "&About Quorvel...");
    EXPECT_EQ(closeState & (win::MF_GRAYED | win::MF_DISABLED), win::MF_GRAYED | win::MF_DISABLED);
    EXPECT_EQ(maximizeState & (win::MF_GRAYED | win::MF_DISABLED),
              win::MF_GRAYED | win::MF_DISABLED);
}

constexpr char kStatisticsCaption[] = "Beam Availability Statistics";

// A data datagram at a time of 26 Oct 1995 with the Inj1 current given and the others on.
std::string BeamDatagram(const std::string& time, const std::string& inj1) {
    return testing::Datagram({{0, "D001Tue 26.Oct.1995 " + time},
                              {1, "Inj2 beam = 1480 uA"},
                              {2, "IP2 beam = 97 uA"},
                              {3, "NA beam = 19 uA"},
                              {4, "HE beam = 1420 uA"},
                              {5, "Inj1 beam = " + inj1 + " uA"}},
                             8);
}

int CountTopLevels(const std::string& caption) {
    int count = 0;
    for (const win::HWND window : win::window::Tree().TopLevels()) {
        count += Session::TextOf(window) == caption ? 1 : 0;
    }
    return count;
}

std::string StatisticsField(int id) {
    return Session::TextOf(Session::FindChild(Session::FindTopLevel(kStatisticsCaption), id));
}

win::POINT PlaceOf(win::HWND window) {
    win::RECT rect{};
    win::GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

TEST_F(MonitorProgramTest, SpecialOpensOneStatisticsWindowThatTheHistoryRefreshesEvery15Steps) {
    TestPort port;
    port.Release();
    const LoopbackSender sender;
    win::HWND statistics = nullptr;
    // Before any datagram the clock reads 0: the first tick takes one step, the others none.
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel")
        .Wait(1500)
        .Then([] { PressButton(kPanelCaption, 206); })
        .WaitUntil([] { return Shown(kStatisticsCaption); }, 2000, "the statistics")
        .Then([&] {
            statistics = Session::FindTopLevel(kStatisticsCaption);
            EXPECT_EQ(StatisticsField(3000), "0 00:00:01");
            EXPECT_EQ(StatisticsField(3010), "  0.0") << "one step, without beam";
            EXPECT_EQ(StatisticsField(3020), "0");
            // Moved aside, it stays where it is when Special is pressed again.
            win::SetWindowPos(statistics, nullptr, 300, 310, 0, 0,
                              win::SWP_NOSIZE | win::SWP_NOZORDER);
            PressButton(kPanelCaption, 206);
        })
        .Wait(1500)
        .Then([&] {
            EXPECT_EQ(CountTopLevels(kStatisticsCaption), 1);
            EXPECT_EQ(Session::FindTopLevel(kStatisticsCaption), statistics);
            EXPECT_EQ(PlaceOf(statistics).x, 300);
            EXPECT_EQ(PlaceOf(statistics).y, 310);
            // 29730 steps catch up to 08:15:30; the last refresh is at the last multiple of 15.
            sender.Send(port.number, BeamDatagram("08:15:30", "101"));
        })
        .WaitUntil([] { return StatisticsField(3002) == "08:15:30"; }, 3000, "the catch-up")
        .Then([] {
            EXPECT_EQ(StatisticsField(3000), "0 08:15:30") << "uptime 29731, shown at 29730";
            EXPECT_EQ(StatisticsField(3001), "Tue 26.Oct.1995");
            EXPECT_EQ(StatisticsField(3010), "100.0");
            EXPECT_EQ(StatisticsField(3020), "0");
        })
        .Then([&] { sender.Send(port.number, BeamDatagram("08:15:45", "0")); })
        .WaitUntil([] { return StatisticsField(3002) == "08:15:45"; }, 3000, "the beam trip")
        .Then([] {
            EXPECT_EQ(StatisticsField(3020), "1") << "Inj1 dropped out";
            EXPECT_EQ(StatisticsField(3021), "0");
            EXPECT_EQ(StatisticsField(3010), " 99.9") << "16 of 29745 seconds without beam";
            // Exit deletes it; Special opens a new one.
            PressButton(kStatisticsCaption, 1);
        })
        .WaitUntil([] { return CountTopLevels(kStatisticsCaption) == 0; }, 2000, "its Exit")
        .Then([] { PressButton(kPanelCaption, 206); })
        .WaitUntil([] { return Shown(kStatisticsCaption); }, 2000, "the statistics again")
        .Then([] {
            EXPECT_EQ(StatisticsField(3020), "1");
            // The panel's Exit, clicked: the new window has the keyboard.
            PressButton(kPanelCaption, 201);
        })
        .WaitUntil([] { return Shown("Quorvel"); }, 2000, "the quit question")
        .Then([] { PressButton("Quorvel", 6); })
        .Wait(5000);
    // Ending the program with the window open deletes it with the status dialog.
    EXPECT_EQ(Run(port.Text()), 0);
    EXPECT_EQ(CountTopLevels(kStatisticsCaption), 0);
    EXPECT_EQ(toolkit::Dialog::LiveDialogCount(), 0);
}

}  // namespace
}  // namespace quorvel
