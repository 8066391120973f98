/*
 * Checks the Windows Sockets calls one by one for their results and for the exact code
 * WSAGetLastError gives after a failure. The startup tests manage the start count themselves and
 * have to bring it back to zero, since one of them begins by expecting that nothing is started.
 * The WinsockCalls tests hold one start through the fixture's session, whose end closes the
 * sockets they leave open. Many tests pair a refused call with one that works, to show that the
 * failure left nothing behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "loopback.h"
#include "win/kernel.h"

namespace {

using namespace win;
using quorvel::testing::Bind;
using quorvel::testing::BoundSocket;
using quorvel::testing::LoopbackAddress;
using quorvel::testing::MakeNonBlocking;
using quorvel::testing::PortOf;
using quorvel::testing::ReceiveSoon;
using quorvel::testing::SendTo;
using quorvel::testing::SocketSession;

// Checked at compile time, so the conversions must be usable in constant expressions. A
// little-endian machine swaps the bytes, 0x1234 to 0x3412, and a big-endian one leaves them alone.
static_assert(htons(0x1234) == (std::endian::native == std::endian::big ? 0x1234 : 0x3412));
static_assert(ntohl(htonl(0x7F000001)) == 0x7F000001);

// The status dialog's buffer.
constexpr int kBuffer = 1024;

TEST(WSAStartup, NegotiatesVersion11) {
    struct Case {
        WORD asked;
        int result;
        WORD given;
    };
    // The low byte is the major version and the high byte the minor. The answer is the lower of
    // the version asked for and 1.1: 2.2 (0x0202) gets 0x0101, while 1.0 (0x0001) is granted as it
    // is. Version 0.0 is below anything supported.
    const Case cases[] = {
        {0x0101, 0, 0x0101},
        {0x0202, 0, 0x0101},
        {0x0001, 0, 0x0001},
        {0x0000, WSAVERNOTSUPPORTED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        WSADATA data{};
        EXPECT_EQ(WSAStartup(c.asked, &data), c.result);
        // Filled in even when the version is refused, so that a caller can see what would have
        // worked.
        EXPECT_EQ(data.wHighVersion, 0x0101);
        if (c.result == 0) {
            EXPECT_EQ(data.wVersion, c.given);
            // The largest IPv4 packet, 65535 bytes, less 20 for the IP header and 8 for the UDP
            // header.
            EXPECT_EQ(data.iMaxUdpDg, 65507);
            EXPECT_NE(std::string(data.szDescription), "");
            // Only a successful start is counted, so only that one is paired with a cleanup.
            EXPECT_EQ(WSACleanup(), 0);
        }
    }
    EXPECT_EQ(WSAStartup(0x0101, nullptr), WSAEFAULT);
}

TEST(WSAStartup, EveryCallNeedsItFirstAndTheLastCleanupClosesTheSockets) {
    EXPECT_EQ(socket(AF_INET, SOCK_DGRAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);

    WSADATA data{};
    ASSERT_EQ(WSAStartup(0x0101, &data), 0);
    // Starts are counted: the second one succeeds too and needs a cleanup of its own.
    ASSERT_EQ(WSAStartup(0x0101, &data), 0);
    const SOCKET s = BoundSocket();
    ASSERT_NE(s, INVALID_SOCKET);
    EXPECT_EQ(WSACleanup(), 0);
    // PortOf leaves its address zeroed when getsockname fails, so a port other than 0 shows that
    // the socket still works.
    EXPECT_EQ(PortOf(s) != 0, true);  // one start left: the socket lives
    EXPECT_EQ(WSACleanup(), 0);
    char buffer[8];
    // With no start left, the missing startup is reported rather than the dead socket.
    EXPECT_EQ(recvfrom(s, buffer, sizeof buffer, 0, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    ASSERT_EQ(WSAStartup(0x0101, &data), 0);
    // A new start does not bring old sockets back; the last cleanup closed this one, so its handle
    // is now unknown.
    EXPECT_EQ(closesocket(s), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(WSACleanup(), 0);
}

class WinsockCalls : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(session.started); }

    SocketSession session;
};

TEST_F(WinsockCalls, MakesOnlyIpv4DatagramSockets) {
    struct Case {
        int family, type, protocol, error;
    };
    // Protocol 0 means the default for the type, which for datagrams is UDP, so the first two rows
    // ask for the same socket. Each later row changes one argument and expects the error belonging
    // to it.
    const Case cases[] = {
        {AF_INET, SOCK_DGRAM, 0, 0},
        {AF_INET, SOCK_DGRAM, IPPROTO_UDP, 0},
        {AF_UNSPEC, SOCK_DGRAM, 0, WSAEAFNOSUPPORT},
        {AF_INET, SOCK_STREAM, 0, WSAESOCKTNOSUPPORT},
        {AF_INET, SOCK_DGRAM, 6, WSAEPROTONOSUPPORT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.type << " " << c.protocol);
        const SOCKET s = socket(c.family, c.type, c.protocol);
        if (c.error == 0) {
            EXPECT_NE(s, INVALID_SOCKET);
            EXPECT_EQ(closesocket(s), 0);
        } else {
            EXPECT_EQ(s, INVALID_SOCKET);
            EXPECT_EQ(WSAGetLastError(), c.error);
        }
    }
}

TEST_F(WinsockCalls, BindFailsForAPortInUseAndBadAddresses) {
    const SOCKET first = BoundSocket();
    const u_short port = PortOf(first);
    ASSERT_NE(port, 0);
    const SOCKET second = socket(AF_INET, SOCK_DGRAM, 0);
    EXPECT_EQ(Bind(second, LoopbackAddress(port)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
    // Reading the error does not clear it, so a second read can pin the constant to its numeric
    // value.
    EXPECT_EQ(WSAGetLastError(), 10048);
    // A socket can be bound only once, even if the new address is free.
    EXPECT_EQ(Bind(first, LoopbackAddress(0)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);

    sockaddr_in address = LoopbackAddress(0);
    // One byte less than a sockaddr_in is already too short. The failed bind above left the second
    // socket unbound, so it can serve for these checks too.
    EXPECT_EQ(bind(second, reinterpret_cast<const sockaddr*>(&address), sizeof address - 1),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(bind(second, nullptr, sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    address.sin_family = 23;
    EXPECT_EQ(bind(second, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
}

TEST_F(WinsockCalls, APortBeyond65535KeepsItsLow16Bits) {
    // Finds a port that is free, then gives it up so that the bind below can take it.
    const SOCKET probe = BoundSocket();
    const int port = PortOf(probe);
    closesocket(probe);
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // The cast drops everything above 16 bits: 40000 + 65536 = 105536 becomes 40000 again.
    address.sin_port = htons(static_cast<u_short>(port + 65536));
    ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(PortOf(s), port);
}

TEST_F(WinsockCalls, APrivilegedPortIsRefusedToAnOrdinaryUser) {
    // Stays at 1024 if the setting cannot be opened. Port 1, tried below, is privileged only while
    // the limit is above 1.
    int unprivilegedStart = 1024;
    std::ifstream("/proc/sys/net/ipv4/ip_unprivileged_port_start") >> unprivilegedStart;
    if (unprivilegedStart <= 1) {
        GTEST_SKIP() << "every port is open to every user here";
    }
    // Runs in a child process, because giving up root cannot be undone and would affect the tests
    // that follow. Exit code 0 means refused with WSAEACCES, 1 any other outcome, and 2 that root
    // could not be given up.
    EXPECT_EXIT(
        {
            if (getuid() == 0 && setuid(65534) != 0) {
                _exit(2);
            }
            const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
            const int result = Bind(s, LoopbackAddress(1));
            _exit(result == SOCKET_ERROR && WSAGetLastError() == WSAEACCES ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(WinsockCalls, ReceivesDatagramsUpToTheBufferAndDropsLongerOnes) {
    const SOCKET receiver = BoundSocket();
    const SOCKET sender = BoundSocket();
    MakeNonBlocking(receiver);
    struct Case {
        int size;
        int bufferSize;
        int result;
        int error;
    };
    // The sizes lie on both sides of the 1024-byte buffer and at the UDP maximum. An empty
    // datagram is a success with result 0, not an error.
    const Case cases[] = {
        {1, kBuffer, 1, 0},
        {1024, kBuffer, 1024, 0},
        {1025, kBuffer, SOCKET_ERROR, WSAEMSGSIZE},
        {65507, kBuffer, SOCKET_ERROR, WSAEMSGSIZE},
        {65507, 65507, 65507, 0},
        {0, kBuffer, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes into " << c.bufferSize);
        std::string datagram(static_cast<std::size_t>(c.size), '\0');
        for (std::size_t i = 0; i < datagram.size(); ++i) {
            // A repeating alphabet makes shifted or missing bytes show up in the comparison, which
            // a constant fill would hide.
            datagram[i] = static_cast<char>('a' + i % 26);
        }
        ASSERT_EQ(SendTo(sender, receiver, datagram), c.size);
        // Queued behind the datagram under test, so that the following receive shows whether any
        // leftover is delivered before it.
        ASSERT_EQ(SendTo(sender, receiver, "next"), 4);
        // Sixteen extra bytes of '#', a character the datagrams never contain, reveal a write past
        // the size passed to recvfrom.
        std::string buffer(static_cast<std::size_t>(c.bufferSize) + 16, '#');
        EXPECT_EQ(ReceiveSoon(receiver, buffer.data(), c.bufferSize), c.result);
        if (c.error != 0) {
            EXPECT_EQ(WSAGetLastError(), c.error);
        }
        // Even a receive that fails with WSAEMSGSIZE fills the buffer: of 1025 bytes, the first
        // 1024 are expected there.
        const std::size_t filled =
            std::min<std::size_t>(datagram.size(), static_cast<std::size_t>(c.bufferSize));
        EXPECT_EQ(buffer.substr(0, filled), datagram.substr(0, filled));
        EXPECT_EQ(buffer.find_first_not_of('#', static_cast<std::size_t>(c.bufferSize)),
                  std::string::npos);
        // The rest of a datagram that did not fit is gone with it.
        EXPECT_EQ(ReceiveSoon(receiver, buffer.data(), c.bufferSize), 4);
        EXPECT_EQ(buffer.substr(0, 4), "next");
    }
    // One byte more than the largest datagram, refused when sending.
    EXPECT_EQ(SendTo(sender, receiver, std::string(65508, 'x')), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
}

TEST_F(WinsockCalls, ANonBlockingSocketWithNothingWaitingWouldBlock) {
    const SOCKET receiver = BoundSocket();
    MakeNonBlocking(receiver);
    char buffer[kBuffer];
    EXPECT_EQ(recvfrom(receiver, buffer, kBuffer, 0, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(WSAGetLastError(), 10035);
}

TEST_F(WinsockCalls, TellsTheSenderAndPeeksWithoutTaking) {
    const SOCKET receiver = BoundSocket();
    const SOCKET sender = BoundSocket();
    MakeNonBlocking(receiver);
    SendTo(sender, receiver, "A\n17:40:52");
    char buffer[kBuffer];
    // MSG_PEEK leaves the datagram queued, so the plain recvfrom below gets the same 10 bytes.
    EXPECT_EQ(ReceiveSoon(receiver, buffer, kBuffer, MSG_PEEK), 10);
    sockaddr_in from{};
    // Goes in as the room available and comes back as the size of the address written.
    int fromLength = sizeof from;
    EXPECT_EQ(
        recvfrom(receiver, buffer, kBuffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength),
        10);
    EXPECT_EQ(std::string(buffer, 10), "A\n17:40:52");
    EXPECT_EQ(fromLength, static_cast<int>(sizeof from));
    EXPECT_EQ(from.sin_family, AF_INET);
    EXPECT_EQ(ntohs(from.sin_port), PortOf(sender));
    EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));

    // One byte too little for the sender's address. The queue is empty by now and the socket
    // non-blocking, so getting WSAEFAULT rather than WSAEWOULDBLOCK shows that the arguments are
    // checked first.
    int shortLength = sizeof from - 1;
    EXPECT_EQ(
        recvfrom(receiver, buffer, kBuffer, 0, reinterpret_cast<sockaddr*>(&from), &shortLength),
        SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(recvfrom(receiver, nullptr, kBuffer, 0, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(recvfrom(receiver, buffer, -1, 0, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(recvfrom(receiver, buffer, kBuffer, MSG_OOB, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEOPNOTSUPP);
}

TEST_F(WinsockCalls, AShutDownOrUnboundSocketFailsAtOnceInsteadOfWaiting) {
    // As the status dialog leaves its socket after a failed bind: shut down, still open, still
    // blocking, and read every tick.
    const SOCKET taken = BoundSocket();
    // Left blocking on purpose: a recvfrom that waited instead of failing would hang the test.
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    char buffer[kBuffer];
    EXPECT_EQ(recvfrom(s, buffer, kBuffer, 0, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    EXPECT_EQ(Bind(s, LoopbackAddress(PortOf(taken))), SOCKET_ERROR);
    EXPECT_EQ(shutdown(s, SD_BOTH), 0);
    // The socket is still unbound, yet the error is no longer WSAEINVAL: the shutdown is reported
    // ahead of the missing bind.
    EXPECT_EQ(recvfrom(s, buffer, kBuffer, 0, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAESHUTDOWN);
    EXPECT_EQ(SendTo(s, taken, "x"), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAESHUTDOWN);
    // The valid values are 0 to 2, for receiving, sending and both.
    EXPECT_EQ(shutdown(s, 3), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);

    const SOCKET sender = BoundSocket();
    // Closing the receiving side must leave sending alone.
    EXPECT_EQ(shutdown(sender, SD_RECEIVE), 0);
    EXPECT_EQ(SendTo(sender, taken, "still sends"), 11);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(WinsockCalls, ClosedAndMadeUpSocketsFailWithNotASocket) {
    const SOCKET closed = BoundSocket();
    ASSERT_EQ(closesocket(closed), 0);
    const SOCKET reused = BoundSocket();  // takes the closed one's slot
    // The new socket needs a different handle, or the stale one would reach it.
    ASSERT_NE(reused, closed);
    HLOCAL memory = LocalAlloc(LMEM_FIXED, 4);
    // Covers a stale handle, the invalid value, zero, an arbitrary number and a live handle of
    // another kind, which must not pass for a socket either.
    const SOCKET bad[] = {closed, INVALID_SOCKET, 0, 12345, reinterpret_cast<SOCKET>(memory)};
    for (const SOCKET s : bad) {
        SCOPED_TRACE(s);
        char buffer[4];
        sockaddr_in address = LoopbackAddress(PortOf(reused));
        int length = sizeof address;
        const auto* name = reinterpret_cast<const sockaddr*>(&address);
        EXPECT_EQ(bind(s, name, sizeof address), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
        EXPECT_EQ(recvfrom(s, buffer, 4, 0, nullptr, nullptr), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
        EXPECT_EQ(sendto(s, buffer, 4, 0, name, sizeof address), SOCKET_ERROR);
        EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&address), &length), SOCKET_ERROR);
        EXPECT_EQ(shutdown(s, SD_BOTH), SOCKET_ERROR);
        EXPECT_EQ(WSAAsyncSelect(s, nullptr, 0x0400, FD_READ), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
        EXPECT_EQ(closesocket(s), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    }
    LocalFree(memory);
    // Shows that shutting down and closing the stale handle did not touch the socket that now has
    // its slot.
    EXPECT_NE(PortOf(reused), 0);
}

TEST(InetAddr, ReadsDottedAddressesInNetworkOrder) {
    struct Case {
        const char* text;
        win::u_long hostOrder;
    };
    // The expected values are in host order and converted when compared. With fewer than four
    // parts, the last one fills the remaining bytes: "10.1" is 10 in the top byte and 1 in the
    // lower 24 bits, 0x0A000001. A part may be hexadecimal, and a leading part above 255 is
    // refused.
    const Case cases[] = {
        {"127.0.0.1", 0x7F000001},     {"10.1", 0x0A000001},       {"0x7f.0.0.2", 0x7F000002},
        {"192.168.1.255", 0xC0A801FF}, {"256.1.1.1", INADDR_NONE}, {"", INADDR_NONE},
        {"localhost", INADDR_NONE},    {"1.2.3.4.5", INADDR_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inet_addr(c.text), c.hostOrder == INADDR_NONE ? INADDR_NONE : htonl(c.hostOrder))
            << c.text;
    }
    EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
}

}  // namespace
