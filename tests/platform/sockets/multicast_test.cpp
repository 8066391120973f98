// Socket options for multicast: several receivers share one port and all get what is sent to
// their group. The group traffic stays on the loopback interface with a time to live of 0.
#include <gtest/gtest.h>

#include <string>

#include "loopback.h"

namespace {

using namespace win;
using quorvel::testing::Bind;
using quorvel::testing::LoopbackAddress;
using quorvel::testing::MakeNonBlocking;
using quorvel::testing::PortOf;
using quorvel::testing::ReceiveSoon;
using quorvel::testing::SocketSession;

// inet_addr already returns network order, so this goes into s_addr without htonl, whereas
// INADDR_LOOPBACK is in host order and needs it.
const win::u_long kGroup = inet_addr("239.77.1.2");
const win::u_long kLoopback = htonl(INADDR_LOOPBACK);

int SetInt(SOCKET s, int level, int name, int value) {
    return setsockopt(s, level, name, reinterpret_cast<const char*>(&value), sizeof value);
}

// Both addresses are in network order, the group first and then the local interface to join on.
// Returns 0 or SOCKET_ERROR, with the reason left in WSAGetLastError.
int Join(SOCKET s, win::u_long group, win::u_long interfaceAddress) {
    const ip_mreq membership{{group}, {interfaceAddress}};
    return setsockopt(s, IPPROTO_IP, IP_ADD_MEMBERSHIP, reinterpret_cast<const char*>(&membership),
                      sizeof membership);
}

// A receiver of the group on the port (0: one the system picks), sharing it with others.
SOCKET GroupReceiver(win::u_short port) {
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    // Only the port is kept from the loopback address. The datagrams are addressed to the group,
    // so the socket binds to any address rather than to 127.0.0.1.
    sockaddr_in any = LoopbackAddress(port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    // The order matters: SO_REUSEADDR has to be set before the bind it is meant to allow. On
    // failure the socket stays open until the session's cleanup, and the error is still there for
    // the caller to print.
    if (SetInt(s, SOL_SOCKET, SO_REUSEADDR, 1) != 0 || Bind(s, any) != 0 ||
        Join(s, kGroup, kLoopback) != 0) {
        return INVALID_SOCKET;
    }
    MakeNonBlocking(s);
    return s;
}

class Multicast : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(session.started); }

    SocketSession session;
};

TEST_F(Multicast, ReceiversSharingAPortEachGetTheGroupsDatagram) {
    const SOCKET first = GroupReceiver(0);
    ASSERT_NE(first, INVALID_SOCKET) << WSAGetLastError();
    // Binding to the port the system gave the first receiver succeeds only because both sockets
    // set SO_REUSEADDR.
    const SOCKET second = GroupReceiver(PortOf(first));
    ASSERT_NE(second, INVALID_SOCKET) << WSAGetLastError();

    const SOCKET sender = socket(AF_INET, SOCK_DGRAM, 0);
    // Sends through the interface the receivers joined on; by the default route the datagram could
    // miss them.
    const in_addr outgoing{kLoopback};
    ASSERT_EQ(setsockopt(sender, IPPROTO_IP, IP_MULTICAST_IF,
                         reinterpret_cast<const char*>(&outgoing), sizeof outgoing),
              0);
    ASSERT_EQ(SetInt(sender, IPPROTO_IP, IP_MULTICAST_TTL, 0), 0);
    // Lets this machine receive its own group traffic, which the test depends on since sender and
    // receivers share it.
    ASSERT_EQ(SetInt(sender, IPPROTO_IP, IP_MULTICAST_LOOP, 1), 0);
    sockaddr_in group = LoopbackAddress(PortOf(first));
    group.sin_addr.s_addr = kGroup;
    const std::string datagram = "A\r\nto every desk";
    ASSERT_EQ(sendto(sender, datagram.data(), static_cast<int>(datagram.size()), 0,
                     reinterpret_cast<const sockaddr*>(&group), sizeof group),
              static_cast<int>(datagram.size()));

    for (const SOCKET receiver : {first, second}) {
        char buffer[64] = {};
        // One byte is held back so that the zeroed buffer stays terminated and can be read as a
        // string; the datagram is 16 bytes and contains no zero.
        ASSERT_EQ(ReceiveSoon(receiver, buffer, sizeof buffer - 1),
                  static_cast<int>(datagram.size()));
        EXPECT_EQ(std::string(buffer), datagram);
    }
}

TEST_F(Multicast, APortIsSharedOnlyByThoseThatAskForIt) {
    const SOCKET sharing = GroupReceiver(0);
    ASSERT_NE(sharing, INVALID_SOCKET);
    const SOCKET plain = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = LoopbackAddress(PortOf(sharing));
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    // The first socket's willingness to share is not enough: this one never set SO_REUSEADDR.
    EXPECT_EQ(Bind(plain, any), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
}

TEST_F(Multicast, RefusesWhatItCannotSet) {
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    const int one = 1;
    const ip_mreq membership{{kGroup}, {kLoopback}};
    const char* oneValue = reinterpret_cast<const char*>(&one);
    struct Case {
        const char* what;
        int level, name;
        const char* value;
        int length;
        int error;
    };
    // Each row has a single fault, so the expected error can have only one cause. A length of 2 is
    // too short for an int, and 4 covers only the group half of the 8-byte membership.
    const Case cases[] = {
        {"short value", SOL_SOCKET, SO_REUSEADDR, oneValue, 2, WSAEFAULT},
        {"no value", IPPROTO_IP, IP_ADD_MEMBERSHIP, nullptr, sizeof membership, WSAEFAULT},
        {"short membership", IPPROTO_IP, IP_ADD_MEMBERSHIP,
         reinterpret_cast<const char*>(&membership), 4, WSAEFAULT},
        {"unknown level", 41, IP_MULTICAST_TTL, oneValue, sizeof one, WSAENOPROTOOPT},
        {"unknown socket option", SOL_SOCKET, 0x0020, oneValue, sizeof one, WSAENOPROTOOPT},
        {"unknown ip option", IPPROTO_IP, 99, oneValue, sizeof one, WSAENOPROTOOPT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(setsockopt(s, c.level, c.name, c.value, c.length), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), c.error);
    }
    // A time to live is one byte, so 255 is the largest and 256 the first value refused.
    EXPECT_EQ(SetInt(s, IPPROTO_IP, IP_MULTICAST_TTL, 256), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    EXPECT_EQ(Join(s, inet_addr("10.1.2.3"), kLoopback), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    // TEST-NET-1 is never an address of this machine.
    EXPECT_EQ(Join(s, kGroup, inet_addr("192.0.2.1")), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRNOTAVAIL);
    EXPECT_EQ(SetInt(INVALID_SOCKET, SOL_SOCKET, SO_REUSEADDR, 1), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

}  // namespace
