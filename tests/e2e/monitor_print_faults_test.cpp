// Printing on the real monitor when the spooler goes away: the monitor reaches a private CUPS
// scheduler through a relay of the test's own, which holds the job's document back once it is
// under way, so that the scheduler is stopped at a known step of the job rather than by luck.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "monitor/monitor_session.h"
#include "private_cups_server.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

constexpr char kQueue[] = "Desk";
// The monitor gives up a request its spooler leaves unanswered for 20 s, and then cancels the
// job, briefly.
constexpr Milliseconds kSilentSpoolerPatience{40000};

// Relays TCP connections from a loopback port to the scheduler's. The request that sends the
// job's document names the attribute "last-document": from there the relay forwards nothing
// more from the monitor, on any connection, and reports that the job is under way. What the
// scheduler sends or closes still reaches the monitor, unless the relay is to make it silent: then
// from there on it hears the scheduler no more, and a connection the scheduler closes stays open
// towards the monitor, as with a scheduler that hangs. Release() ends the hold for good and closes
// every connection it held.
class HoldingRelay {
  public:
    enum class Scheduler { Heard, Silent };

    HoldingRelay(int schedulerPort, Scheduler heard) : target(schedulerPort), scheduler(heard) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (listener < 0 ||
            bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 16) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Run(); });
    }
    ~HoldingRelay() {
        stop = true;
        if (worker.joinable()) {
            worker.join();
        }
        for (const auto& [from, to] : peers) {
            close(from);
        }
        if (listener >= 0) {
            close(listener);
        }
    }
    HoldingRelay(const HoldingRelay&) = delete;
    HoldingRelay& operator=(const HoldingRelay&) = delete;

    int Port() const { return port; }
    bool Holding() const { return holding; }
    // True once the relay has let go.
    bool Release() {
        releasing = true;
        return WaitUntil([&] { return !releasing; });
    }

  private:
    static sockaddr_in Loopback(int portNumber) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(portNumber));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void Accept() {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = Loopback(target);
        if (server < 0 ||
            connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            if (server >= 0) {
                close(server);
            }
            return;
        }
        peers[client] = server;
        peers[server] = client;
        fromMonitor[client] = true;
    }

    void Drop(int fd) {
        const int other = peers[fd];
        peers.erase(fd);
        fromMonitor.erase(fd);
        close(fd);
        if (other >= 0) {
            peers.erase(other);
            fromMonitor.erase(other);
            close(other);
        }
    }

    // The scheduler's side is gone; the monitor's stays open with no one behind it.
    void Orphan(int schedulerFd) {
        peers[peers[schedulerFd]] = -1;
        peers.erase(schedulerFd);
        close(schedulerFd);
    }

    bool SchedulerMuted() const { return holding && scheduler == Scheduler::Silent; }

    void Relay(int fd) {
        char buffer[16384];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        const bool monitorSide = fromMonitor.count(fd) != 0;
        if (count <= 0) {
            if (!monitorSide && SchedulerMuted()) {
                Orphan(fd);
            } else {
                Drop(fd);
            }
            return;
        }
        if (!monitorSide && SchedulerMuted()) {
            return;
        }
        if (monitorSide && !released &&
            (holding ||
             std::string_view(buffer, static_cast<std::size_t>(count)).find("last-document") !=
                 std::string_view::npos)) {
            holding = true;
            return;
        }
        if (peers[fd] >= 0) {
            (void)!write(peers[fd], buffer, static_cast<std::size_t>(count));
        }
    }

    void DropAll() {
        while (!peers.empty()) {
            Drop(peers.begin()->first);
        }
        holding = false;
        released = true;
        releasing = false;
    }

    void Run() {
        while (!stop) {
            if (releasing) {
                DropAll();
            }
            std::vector<pollfd> watched{{listener, POLLIN, 0}};
            for (const auto& [fd, other] : peers) {
                watched.push_back({fd, POLLIN, 0});
            }
            if (poll(watched.data(), watched.size(), 50) <= 0) {
                continue;
            }
            for (const pollfd& entry : watched) {
                if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) == 0 ||
                    (entry.fd != listener && peers.count(entry.fd) == 0)) {
                    continue;
                }
                entry.fd == listener ? Accept() : Relay(entry.fd);
            }
        }
    }

    int target;
    Scheduler scheduler;
    int listener = -1;
    int port = 0;
    std::map<int, int> peers;
    std::map<int, bool> fromMonitor;
    std::atomic<bool> holding{false};
    std::atomic<bool> releasing{false};
    bool released = false;
    std::atomic<bool> stop{false};
    std::thread worker;
};

int PortOf(const char* address) {
    const char* colon = address != nullptr ? std::strrchr(address, ':') : nullptr;
    return colon != nullptr ? std::atoi(colon + 1) : 0;
}

class X11MonitorPrintFaultsTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        cups = std::make_unique<quorvel::testing::PrivateCupsServer>();
        ASSERT_TRUE(cups->Ready());
        ASSERT_TRUE(cups->AddPdfQueue(kQueue));
        relay = std::make_unique<HoldingRelay>(PortOf(std::getenv("CUPS_SERVER")), scheduler);
        ASSERT_NE(relay->Port(), 0);
        setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(relay->Port())).c_str(), 1);
        ASSERT_TRUE(StartOnFreePort(std::string("[windows]\nDevice=Desk,PDF,") + kQueue + "\n"))
            << Errors();
    }
    void TearDown() override {
        cups.reset();
        relay.reset();
        unsetenv("CUPS_SERVER");
    }

    // Presses Print and waits until the job's document is on its way to the scheduler. The
    // monitor then waits inside the job for the scheduler's answer.
    bool PrintUntilUnderWay() {
        PressPanelButton(kPrintButton);
        if (!WaitUntil([&] { return relay->Holding(); })) {
            ADD_FAILURE() << "the job's document never came";
            return false;
        }
        return monitor->Running();
    }

    // Sends Inj1 at that value and waits for the panel to show it.
    bool PanelTakes(int inj1) {
        const Screenshot before = PanelShot();
        Send(quorvel::testing::CurrentsDatagram(inj1));
        return WaitForFieldChange(before, 2004);
    }

    // Set before SetUp by a fixture whose scheduler falls silent once the job is under way.
    HoldingRelay::Scheduler scheduler = HoldingRelay::Scheduler::Heard;
    std::unique_ptr<quorvel::testing::PrivateCupsServer> cups;
    std::unique_ptr<HoldingRelay> relay;
};

class X11MonitorSilentSpoolerTest : public X11MonitorPrintFaultsTest {
  protected:
    X11MonitorSilentSpoolerTest() { scheduler = HoldingRelay::Scheduler::Silent; }
};

TEST_F(X11MonitorPrintFaultsTest, TheSpoolerStoppingMidJobEndsTheJobQuietly) {
    ASSERT_TRUE(PrintUntilUnderWay()) << Errors();
    cups.reset();  // the scheduler ends; its connections close under the job

    EXPECT_TRUE(WaitUntil([&] { return client->FindShownWindow("Printer") == None; }))
        << "the abort dialog goes";
    EXPECT_EQ(client->FindShownWindow("printer"), None) << "no box for a job the spooler lost";
    ASSERT_TRUE(monitor->Running()) << Errors();
    EXPECT_TRUE(PanelTakes(321)) << "the panel ticks on";

    // The panel takes input again: a second Print, with no spooler left, reports it cannot
    // start and leaves the panel as it was.
    PressPanelButton(kPrintButton);
    EXPECT_TRUE(AnswerWithReturn("printer")) << "the panel is enabled again";
    EXPECT_TRUE(monitor->Running()) << Errors();
}

// The spooler that waits and answers nothing holds the job for a while, and the panel meanwhile
// ticks on; then the job is given up without a box, and the next one prints.
TEST_F(X11MonitorSilentSpoolerTest, AJobItLeavesUnansweredIsGivenUpWhileThePanelTicksOn) {
    ASSERT_TRUE(PrintUntilUnderWay()) << Errors();
    EXPECT_NE(client->FindShownWindow("Printer"), None) << "the abort dialog, while it waits";
    EXPECT_TRUE(PanelTakes(321)) << "the panel ticks on";
    EXPECT_TRUE(PanelTakes(322)) << "and takes the next";

    EXPECT_TRUE(WaitUntil([&] { return client->FindShownWindow("Printer") == None; },
                          kSilentSpoolerPatience))
        << "the abort dialog goes";
    EXPECT_EQ(client->FindShownWindow("printer"), None) << "no box for a job the spooler lost";
    ASSERT_TRUE(monitor->Running()) << Errors();

    ASSERT_TRUE(relay->Release());
    PressPanelButton(kPrintButton);
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(cups->Output(kQueue)); }))
        << "the next job prints: the panel and its owner are enabled again";
    EXPECT_TRUE(WaitUntil([&] { return client->FindShownWindow("Printer") == None; }));
    EXPECT_TRUE(PanelTakes(323));
}

TEST_F(X11MonitorSilentSpoolerTest, ASignalWhileItIsWaitedForEndsTheMonitorPromptly) {
    ASSERT_TRUE(PrintUntilUnderWay()) << Errors();
    ASSERT_TRUE(PanelTakes(321));
    EXPECT_TRUE(EndsPromptlyOn(SIGTERM));
}

}  // namespace
}  // namespace e2e
