// The whole monitor in-process, on the headless display with a manual clock, driven by a script
// from the idle queue while the status dialog's modal run keeps the test waiting: the texts of
// the panel and of every box it shows, the unconnected mode by the clock, and the ways out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "harness/script.h"
#include "harness/session.h"
#include "loopback_sender.h"
#include "program/quorvel_application.h"
#include "resource/module_registry.h"
#include "sample_datagrams.h"
#include "temp_folder.h"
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

constexpr char kSelection[] = "History Display Selection";
constexpr char kPlot[] = "Last hour of HE";

// The top-level windows captioned so, front to back.
std::vector<win::HWND> WindowsNamed(const std::string& caption) {
    std::vector<win::HWND> found;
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
        ASSERT_EQ(plots.size(), 1u);
        win::RECT place{};
        win::GetWindowRect(plots[0], &place);
        EXPECT_EQ(place.left, 100);
        EXPECT_EQ(place.top, 100);
        EXPECT_EQ(place.right - place.left, 380);
        EXPECT_EQ(place.bottom - place.top, 200);
        // HE's 1420 µA over the whole hour: the trace at full scale, 116 units up.
        win::RECT client{};
        win::GetClientRect(plots[0], &client);
        EXPECT_EQ(Session::PixelAt(plots[0], {client.right - 100, client.bottom - 116}),
                  win::RGB(255, 255, 255));
    });
    for (int more = 0; more < 10; ++more) {
        openPlot();
    }
    script.Then([&] {
        plots = WindowsNamed(kPlot);
        EXPECT_EQ(plots.size(), 10u) << "an eleventh is not opened";
    });
    Quit();
    EXPECT_EQ(Run(port.Text()), 0);
    ASSERT_FALSE(plots.empty());
    for (const win::HWND plot : plots) {
        EXPECT_EQ(win::IsWindow(plot), win::FALSE);
    }
}

}  // namespace
}  // namespace quorvel
