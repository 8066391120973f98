/*
 * Exercises StatusSocket with real datagrams over the loopback interface. A test takes a free
 * port, calls SetUp with the port and a window, sends, and then receives; SetUp returns an empty
 * text on success and an error text otherwise. Datagrams are announced to the window as FD_READ
 * messages, so the tests must run a message loop between receives. Receive gives the length, or -1
 * when it has nothing to hand over, including when it dropped what it found. The sender list and
 * the multicast group are fixed when the socket is constructed.
 */
#include "status/status_socket.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "harness/message_log.h"
#include "loopback_sender.h"
#include "temp_folder.h"
#include "test_port.h"

namespace quorvel {
namespace {

using testing::LoopbackSender;
using testing::TestPort;

class StatusSocketTest : public ::testing::Test {
  protected:
    static constexpr win::UINT_PTR kGuardTimer = 7;
    static constexpr win::UINT kGuardMs = 5000;

    // Takes the thread's messages until a socket's read notification reaches the window: a
    // datagram waits. False when none comes within the guard's time.
    bool WaitForNotification() {
        // GetMessageA blocks, so without this timer a lost datagram would hang the test instead of
        // failing it.
        win::SetTimer(window, kGuardTimer, kGuardMs, nullptr);
        win::MSG message{};
        bool notified = false;
        // The loop also ends when GetMessageA returns 0 for WM_QUIT or a negative value for an
        // error. In both cases the result stays false.
        while (!notified && win::GetMessageA(&message, window, 0, 0) > 0 &&
               !(message.message == win::WM_TIMER && message.wParam == kGuardTimer)) {
            // The notification's lParam carries the event code, so other socket events do not
            // count as a waiting datagram.
            notified = message.message == StatusSocket::kNotification &&
                       win::WSAGETSELECTEVENT(message.lParam) == win::FD_READ;
            win::DispatchMessageA(&message);
        }
        win::KillTimer(window, kGuardTimer);
        return notified;
    }

    // A receive that waits for a datagram on its way: each receive asks for the next
    // notification.
    int ReceiveSoon(StatusSocket& socket, StatusSocket::Buffer& target) {
        // Tries at once, since the datagram may already be there. A negative result can also mean
        // a dropped datagram, so it waits and tries again until one is accepted or the guard time
        // runs out without a notification.
        int length = socket.Receive(target);
        while (length < 0 && WaitForNotification()) {
            length = socket.Receive(target);
        }
        return length;
    }

    // A port nobody holds, for a socket of the test to bind.
    static int FreePort() {
        // TestPort holds the port until Release, which has to come before the caller's own bind or
        // that bind would find the port in use.
        TestPort free;
        free.Release();
        return free.number;
    }

    win::HWND window = harness::MakeLogWindow("status", win::WS_OVERLAPPED, {0, 0, 100, 100});
    StatusSocket::Buffer buffer{};
};

TEST_F(StatusSocketTest, ReceivesOneWholeDatagramPerCallUpTo1024Bytes) {
    const int port = FreePort();
    StatusSocket socket{SenderFilter::FromText("")};
    ASSERT_EQ(socket.SetUp(port, window), "");
    EXPECT_EQ(socket.Receive(buffer), -1) << "nothing waits";

    const LoopbackSender sender;
    const std::string exact(1024, 'x');
    // One byte over the limit, sent first, so that the two datagrams behind it show that dropping
    // it neither truncates it nor blocks the queue.
    ASSERT_TRUE(sender.Send(port, std::string(1025, 'y')));
    ASSERT_TRUE(sender.Send(port, exact));
    ASSERT_TRUE(sender.Send(port, "T second"));
    // The oversize datagram, the first to arrive, is dropped and costs its receive.
    ASSERT_TRUE(WaitForNotification());
    EXPECT_EQ(socket.Receive(buffer), -1);
    ASSERT_EQ(ReceiveSoon(socket, buffer), 1024);
    // Building the string from the buffer stops at the first zero byte, so equality needs a
    // terminator behind byte 1024; the buffer must have room for 1025.
    EXPECT_EQ(std::string(buffer), exact) << "terminated after its last byte";
    ASSERT_EQ(ReceiveSoon(socket, buffer), 8);
    EXPECT_STREQ(buffer, "T second");
    EXPECT_EQ(socket.Receive(buffer), -1);
}

TEST_F(StatusSocketTest, APortInUseFailsTheBindAndReceivesNothing) {
    const TestPort taken;
    StatusSocket socket{SenderFilter::FromText("")};
    // 10048 is the Winsock code for an address already in use. The port stays taken because the
    // TestPort lives until the test ends.
    EXPECT_EQ(socket.SetUp(taken.number, window), ">> Error Binding Socket, errno = 10048 <<");
    EXPECT_EQ(socket.Receive(buffer), -1);
}

TEST_F(StatusSocketTest, APortBeyond16BitsKeepsItsLowBits) {
    const int port = FreePort();
    StatusSocket socket{SenderFilter::FromText("")};
    // Adding 0x10000 changes nothing in the low 16 bits: 40000 becomes 105536, which is cut back
    // to 40000, where the datagram is sent.
    ASSERT_EQ(socket.SetUp(port + 0x10000, window), "");
    ASSERT_TRUE(LoopbackSender().Send(port, "T low bits"));
    ASSERT_EQ(ReceiveSoon(socket, buffer), 10);
    EXPECT_STREQ(buffer, "T low bits");
}

TEST_F(StatusSocketTest, AnAllowListDropsOtherSendersAndPassesOverThem) {
    const int port = FreePort();
    StatusSocket socket{SenderFilter::FromText("127.0.0.2")};
    ASSERT_EQ(socket.SetUp(port, window), "");
    const LoopbackSender foreign("127.0.0.1");
    const LoopbackSender control("127.0.0.2");
    // The foreign datagrams are queued ahead of the wanted one, so they must not be delivered or
    // stop the search for it.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(foreign.Send(port, "T foreign"));
    }
    ASSERT_TRUE(control.Send(port, "T control"));
    ASSERT_EQ(ReceiveSoon(socket, buffer), 9);
    EXPECT_STREQ(buffer, "T control");
    ASSERT_TRUE(foreign.Send(port, "T foreign"));
    // The notification still comes for a foreign datagram, because the list is applied only when
    // it is received. A notification therefore does not promise that Receive returns data.
    ASSERT_TRUE(WaitForNotification());
    EXPECT_EQ(socket.Receive(buffer), -1);
}

TEST_F(StatusSocketTest, TheAllowListComesFromTheProfileAndItsMistakesAreTold) {
    testing::TempFolder folder;
    const std::string profile = folder.File("win.ini");
    std::ofstream(profile)
        << "[windows]\nDevice=x\n[Quorvel]\nSenders = 10.1.2.3, control, 10.0.0.0/40\n";
    // The variable is process-wide, so it is set only around the read and other tests do not see
    // this profile.
    setenv("QUORVEL_PROFILE", profile.c_str(), 1);
    const std::string senders = StatusSocket::SendersFromProfile();
    unsetenv("QUORVEL_PROFILE");
    EXPECT_EQ(senders, "10.1.2.3, control, 10.0.0.0/40");
    const StatusSocket socket{SenderFilter::FromText(senders)};
    EXPECT_EQ(socket.RejectedSendersNotice(),
              "Senders in the profile that are\nno address or network:\ncontrol, 10.0.0.0/40\n"
              "No datagram is taken from them.");
    EXPECT_EQ(StatusSocket{SenderFilter::FromText("10.1.2.3")}.RejectedSendersNotice(), "");
}

TEST_F(StatusSocketTest, MonitorsOfOneGroupShareThePortAndEachGetsItsDatagrams) {
    const MulticastGroup group = MulticastGroup::FromText("239.77.1.3@127.0.0.1");
    const int port = FreePort();
    StatusSocket first{SenderFilter::FromText(""), group};
    ASSERT_EQ(first.SetUp(port, window), "");
    StatusSocket second{SenderFilter::FromText(""), group};
    // The second bind to the same port succeeds because both sockets name a group; without a group
    // a port in use is refused.
    ASSERT_EQ(second.SetUp(port, window), "");
    EXPECT_EQ(first.GroupNotice(), "");
    EXPECT_EQ(second.GroupNotice(), "");

    const LoopbackSender sender;
    ASSERT_TRUE(sender.SendTo("239.77.1.3", port, "T to every desk"));
    // A single send has to reach both sockets, so the first one's receive must not use up the
    // second one's copy.
    for (StatusSocket* socket : {&first, &second}) {
        ASSERT_EQ(ReceiveSoon(*socket, buffer), 15);
        EXPECT_STREQ(buffer, "T to every desk");
    }
}

TEST_F(StatusSocketTest, TheAllowListStillAppliesToTheGroup) {
    StatusSocket socket{SenderFilter::FromText("127.0.0.2"),
                        MulticastGroup::FromText("239.77.1.4@127.0.0.1")};
    const int port = FreePort();
    ASSERT_EQ(socket.SetUp(port, window), "");
    const LoopbackSender foreign("127.0.0.1");
    const LoopbackSender control("127.0.0.2");
    ASSERT_TRUE(foreign.SendTo("239.77.1.4", port, "T foreign"));
    ASSERT_TRUE(control.SendTo("239.77.1.4", port, "T control"));
    ASSERT_EQ(ReceiveSoon(socket, buffer), 9);
    EXPECT_STREQ(buffer, "T control");
}

TEST_F(StatusSocketTest, AGroupThatCannotBeJoinedIsToldAndTheDeskAddressStillWorks) {
    struct Case {
        const char* group;
        const char* notice;
    };
    // The first two texts fail to parse and are quoted in full, the second because its interface
    // is itself a multicast address. The third parses but fails when joined, so its notice carries
    // 10049, the Winsock code for an address that is not available.
    const Case cases[] = {
        {"10.1.2.3",
         "The multicast group in the profile, 10.1.2.3,\nis no multicast address.\n"
         "Only datagrams sent to this desk arrive."},
        {"239.77.1.2@239.1.1.1",
         "The multicast group in the profile, 239.77.1.2@239.1.1.1,\nis no multicast address.\n"
         "Only datagrams sent to this desk arrive."},
        // TEST-NET-1 is never an address of this machine.
        {"239.77.1.2@192.0.2.1",
         "The multicast group 239.77.1.2@192.0.2.1\ncould not be joined, errno = 10049.\n"
         "Only datagrams sent to this desk arrive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        StatusSocket socket{SenderFilter::FromText(""), MulticastGroup::FromText(c.group)};
        const int port = FreePort();
        // A failed join is no set-up error: SetUp still returns an empty text and GroupNotice
        // alone tells of it, so the socket stays bound for direct datagrams.
        ASSERT_EQ(socket.SetUp(port, window), "");
        EXPECT_EQ(socket.GroupNotice(), c.notice);
        const LoopbackSender sender;
        ASSERT_TRUE(sender.Send(port, "T direct"));
        ASSERT_EQ(ReceiveSoon(socket, buffer), 8);
    }
}

TEST_F(StatusSocketTest, TheGroupComesFromTheProfile) {
    testing::TempFolder folder;
    const std::string profile = folder.File("win.ini");
    std::ofstream(profile) << "[Quorvel]\nGroup = 239.77.1.2@127.0.0.1\n";
    setenv("QUORVEL_PROFILE", profile.c_str(), 1);
    const std::string group = StatusSocket::GroupFromProfile();
    unsetenv("QUORVEL_PROFILE");
    EXPECT_EQ(group, "239.77.1.2@127.0.0.1");
}

}  // namespace
}  // namespace quorvel
