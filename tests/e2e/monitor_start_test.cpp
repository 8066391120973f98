// The monitor's start on a real X server: the port it listens on, the messages it gives when the
// port is not said or cannot be had, the unconnected mode, the allow-list of senders, and a start
// without any display.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

using quorvel::testing::DataDatagram;

constexpr int kDefaultPort = 43981;

// A UDP socket of the test's own holding a port of loopback and every other address.
class HeldPort {
  public:
    explicit HeldPort(int port = 0) : socketFd(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        held = bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        socklen_t length = sizeof address;
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
        number = ntohs(address.sin_port);
    }
    ~HeldPort() { close(socketFd); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    bool Held() const { return held; }
    int Number() const { return number; }

  private:
    int socketFd;
    bool held = false;
    int number = 0;
};

// An entry of the log: the time it was written and its text line.
struct LogEntry {
    std::string time;
    std::string text;
};

// The entries of the log after its title, in order.
std::vector<LogEntry> Entries(const std::string& log) {
    std::vector<LogEntry> entries;
    const std::regex entry(
        "[A-Z][a-z]{2} [0-9]{2}\\.[A-Z][a-z]{2}\\.[0-9]{4}  ([0-9]{2}:[0-9]{2}:"
        "[0-9]{2})\r\n([^\r]*)\r\n\r\n");
    for (std::sregex_iterator match(log.begin(), log.end(), entry), end; match != end; ++match) {
        entries.push_back({(*match)[1], (*match)[2]});
    }
    return entries;
}

using X11MonitorStartTest = MonitorSession;

TEST_F(X11MonitorStartTest, WithoutAnArgumentItTellsOnceAndListensOnTheDefaultPort) {
    {
        const HeldPort probe(kDefaultPort);
        if (!probe.Held()) {
            GTEST_SKIP() << "port " << kDefaultPort << " is taken on this machine";
        }
    }
    StartMonitor({});
    ASSERT_TRUE(AnswerWithReturn("window")) << Errors();
    ASSERT_TRUE(WaitForPanel()) << Errors();
    EXPECT_EQ(client->FindShownWindow("window"), None) << "one box";
    EXPECT_EQ(client->FindShownWindow(kStartupCaption), None);
    port = kDefaultPort;
    const Screenshot before = PanelShot();
    Send(DataDatagram("1480"));
    EXPECT_TRUE(WaitForFieldChange(before, 2007));
}

TEST_F(X11MonitorStartTest, PortZeroRunsUnconnectedOnTheComputersClock) {
    StartMonitor({"0"});
    ASSERT_TRUE(WaitForPanel()) << Errors();
    EXPECT_EQ(client->FindShownWindow(kStartupCaption), None) << "port 0 is no failure";
    // The first tick says so on line 7, which then is blank for five seconds and says so for the
    // next five.
    // The log has the notice before the panel is painted: line 7 is taken once it shows it.
    const auto showsText = [&](const Screenshot& shot, int id) {
        const PixelRect field = Field(id);
        for (int y = field.top; y < field.bottom; ++y) {
            for (int x = field.left; x < field.right; ++x) {
                if (shot.At(x, y) != shot.At(field.left, field.top)) {
                    return true;
                }
            }
        }
        return false;
    };
    Screenshot first;
    ASSERT_TRUE(WaitUntil([&] {
        first = PanelShot();
        return Log().find("Not connected") != std::string::npos && showsText(first, 2015);
    }));
    ASSERT_TRUE(WaitForFieldChange(first, 2015, Milliseconds(12000)));
    const Screenshot second = PanelShot();
    ASSERT_TRUE(WaitForFieldChange(second, 2015, Milliseconds(12000)));
    const Screenshot third = PanelShot();
    const PixelRect line7 = Field(2015);
    const bool backAgain = [&] {
        for (int y = line7.top; y < line7.bottom; ++y) {
            for (int x = line7.left; x < line7.right; ++x) {
                if (first.At(x, y) != third.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }();
    EXPECT_TRUE(backAgain) << "line 7 alternates between two pictures";

    // Every five seconds an "(empty)" entry, and after every second one the notice, written in
    // the same tick. Which ticks write them follows the previous tick's second, so a tick that
    // falls in the same second as the one before may write its entries once more: the test
    // holds the pairing and the alternation, not the count.
    const std::vector<LogEntry> entries = Entries(Log());
    ASSERT_GE(entries.size(), 4u) << Log();
    EXPECT_EQ(entries[0].text, "(empty)");
    EXPECT_EQ(entries[1].text, "Not connected to Varex.");
    std::size_t loneEmpty = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const bool notice = entries[index].text == "Not connected to Varex.";
        if (!notice) {
            EXPECT_EQ(entries[index].text, "(empty)") << Log();
        }
        const bool paired =
            index + 1 < entries.size() && entries[index + 1].text == "Not connected to Varex.";
        if (notice) {
            ASSERT_GT(index, 0u) << Log();
            EXPECT_EQ(entries[index - 1].text, "(empty)") << Log();
            EXPECT_EQ(entries[index - 1].time, entries[index].time) << Log();
        } else if (!paired && index + 1 < entries.size()) {
            ++loneEmpty;
        }
    }
    EXPECT_GE(loneEmpty, 1u) << "the (empty) between two notices\n" << Log();
}

TEST_F(X11MonitorStartTest, APortInUseIsToldOnceAndTheMonitorRunsUnconnected) {
    const HeldPort taken;
    ASSERT_TRUE(taken.Held());
    StartMonitor({std::to_string(taken.Number())});
    ASSERT_TRUE(AnswerWithReturn(kStartupCaption)) << Errors();
    ASSERT_TRUE(WaitForPanel()) << Errors();
    EXPECT_EQ(client->FindShownWindow(kStartupCaption), None) << "one box";
    EXPECT_TRUE(WaitUntil([&] {
        return Log().find("Not connected to Varex.") != std::string::npos;
    })) << Log();
}

TEST_F(X11MonitorStartTest, AnAllowListInTheProfileDropsOtherSendersAndToldOfItsMistakes) {
    port = FreePort();
    StartMonitor({std::to_string(port)}, "[Quorvel]\nSenders=127.0.0.2, control-room\n");
    ASSERT_TRUE(AnswerWithReturn(kStartupCaption)) << "the entry that is no address is told";
    ASSERT_TRUE(WaitForPanel()) << Errors();
    const Screenshot before = PanelShot();
    Send(DataDatagram("1480"), "127.0.0.1");
    Send(DataDatagram("1480"), "127.0.0.3");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_FALSE(FieldChanged(before, PanelShot(), 2007)) << "others are not heard";
    Send(DataDatagram("1480"), "127.0.0.2");
    EXPECT_TRUE(WaitForFieldChange(before, 2007));
}

TEST_F(X11MonitorStartTest, ASignalWhileAStartUpBoxIsOpenEndsItPromptly) {
    const HeldPort taken;
    ASSERT_TRUE(taken.Held());
    struct Case {
        std::vector<std::string> arguments;
        const char* boxCaption;
        int signalNumber;
    };
    const Case cases[] = {
        {{"abc"}, "window", SIGTERM},                                  // the port notice
        {{}, "window", SIGINT},                                        // no port at all
        {{std::to_string(taken.Number())}, kStartupCaption, SIGTERM},  // the bind failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxCaption + std::string(" ") + std::to_string(c.signalNumber));
        StartMonitor(c.arguments);
        ASSERT_NE(client->WaitForWindow(c.boxCaption), None) << Errors();
        EXPECT_TRUE(EndsPromptlyOn(c.signalNumber));
        EXPECT_TRUE(WaitUntil([&] { return client->FindShownWindow(c.boxCaption) == None; }));
    }
}

TEST(X11MonitorWithoutDisplayTest, SaysSoAndFails) {
    quorvel::testing::TempFolder folder;
    ChildProcess monitor(QUORVEL_MONITOR_PROGRAM, {"0"}, "", folder.File("errors.txt"),
                         {folder.Path().string(), {}});
    ASSERT_TRUE(monitor.Started());
    const std::optional<int> code = monitor.WaitForExit();
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    EXPECT_NE(ReadText(folder.File("errors.txt")).find("DISPLAY"), std::string::npos)
        << ReadText(folder.File("errors.txt"));
}

}  // namespace
}  // namespace e2e
