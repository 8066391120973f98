#include "status/status_socket.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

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
    // A receive that allows a datagram on its way a moment to arrive.
    static int ReceiveSoon(StatusSocket& socket, StatusSocket::Buffer& buffer) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int length = socket.Receive(buffer);
            if (length >= 0) {
                return length;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

    // A port nobody holds, for a socket of the test to bind.
    static int FreePort() {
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
    ASSERT_TRUE(sender.Send(port, std::string(1025, 'y')));
    ASSERT_TRUE(sender.Send(port, exact));
    ASSERT_TRUE(sender.Send(port, "T second"));
    // The oversize datagram is dropped and costs its receive.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(socket.Receive(buffer), -1);
    ASSERT_EQ(ReceiveSoon(socket, buffer), 1024);
    EXPECT_EQ(std::string(buffer), exact) << "terminated after its last byte";
    ASSERT_EQ(ReceiveSoon(socket, buffer), 8);
    EXPECT_STREQ(buffer, "T second");
    EXPECT_EQ(socket.Receive(buffer), -1);
}

TEST_F(StatusSocketTest, APortInUseFailsTheBindAndReceivesNothing) {
    const TestPort taken;
    StatusSocket socket{SenderFilter::FromText("")};
    EXPECT_EQ(socket.SetUp(taken.number, window), ">> Error Binding Socket, errno = 10048 <<");
    EXPECT_EQ(socket.Receive(buffer), -1);
}

TEST_F(StatusSocketTest, APortBeyond16BitsKeepsItsLowBits) {
    const int port = FreePort();
    StatusSocket socket{SenderFilter::FromText("")};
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
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(foreign.Send(port, "T foreign"));
    }
    ASSERT_TRUE(control.Send(port, "T control"));
    ASSERT_EQ(ReceiveSoon(socket, buffer), 9);
    EXPECT_STREQ(buffer, "T control");
    ASSERT_TRUE(foreign.Send(port, "T foreign"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(socket.Receive(buffer), -1);
}

TEST_F(StatusSocketTest, TheAllowListComesFromTheProfileAndItsMistakesAreTold) {
    testing::TempFolder folder;
    const std::string profile = folder.File("win.ini");
    std::ofstream(profile)
        << "[windows]\nDevice=x\n[Quorvel]\nSenders = 10.1.2.3, control, 10.0.0.0/40\n";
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

}  // namespace
}  // namespace quorvel
