// Windows Sockets 1.1 calls over the system's datagram sockets.
#include <cerrno>
#include <cstring>

#include "sockets/async_selections.h"
#include "sockets/bsd_socket.h"
#include "sockets/socket_library.h"
#include "win/kernel.h"
#include "win/winsock.h"

namespace win {

namespace {

using sockets::ProcessSockets;
using sockets::Socket;

constexpr WORD kHighestVersion = 0x0101;  // 1.1
// The 65535 bytes an IPv4 packet can hold, less 20 for its header and 8 for the UDP header.
constexpr int kMaxUdpDatagram = 65507;
constexpr LONG kKnownEvents = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

int Fail(int error) {
    WSASetLastError(error);
    return SOCKET_ERROR;
}

// Maps errno to a Winsock code, in places several to one: ENODEV, for an interface that does not
// exist, becomes WSAEADDRNOTAVAIL just as EADDRNOTAVAIL does. An errno not listed, EBADF for one,
// comes out as WSAENETDOWN, so a raw system number is never passed on.
int WsaErrorOf(int error) {
    switch (error) {
        case EAGAIN:
            return WSAEWOULDBLOCK;
        case EADDRINUSE:
            return WSAEADDRINUSE;
        case EACCES:
        case EPERM:
            return WSAEACCES;
        case EADDRNOTAVAIL:
        case ENODEV:
            return WSAEADDRNOTAVAIL;
        case ENOPROTOOPT:
            return WSAENOPROTOOPT;
        case EINVAL:
            return WSAEINVAL;
        case EMSGSIZE:
            return WSAEMSGSIZE;
        case EMFILE:
        case ENFILE:
            return WSAEMFILE;
        case ENOBUFS:
        case ENOMEM:
            return WSAENOBUFS;
        case EPROTONOSUPPORT:
            return WSAEPROTONOSUPPORT;
        case ENETUNREACH:
            return WSAENETUNREACH;
        case EHOSTUNREACH:
            return WSAEHOSTUNREACH;
        case ECONNREFUSED:
            return WSAECONNREFUSED;
        case EOPNOTSUPP:
            return WSAEOPNOTSUPP;
        case EINTR:
            return WSAEINTR;
        case EFAULT:
            return WSAEFAULT;
        default:
            return WSAENETDOWN;
    }
}

// errno must still be that of the failed call, so nothing that could change it may come between
// the two.
int FailWithErrno() {
    return Fail(WsaErrorOf(errno));
}

// The socket a handle names; null, with the error set, before WSAStartup or for a handle that
// names none.
Socket* FindSocket(SOCKET s) {
    if (!ProcessSockets().Started()) {
        WSASetLastError(WSANOTINITIALISED);
        return nullptr;
    }
    Socket* socket = ProcessSockets().Find(s);
    if (socket == nullptr) {
        WSASetLastError(WSAENOTSOCK);
    }
    return socket;
}

// The IPv4 address of a caller's sockaddr_in, or the error that refuses it.
int ReadAddress(const sockaddr* name, int length, sockets::bsd::Address& address) {
    if (name == nullptr || length < static_cast<int>(sizeof(sockaddr_in))) {
        return WSAEFAULT;
    }
    sockaddr_in in;
    // Copied out since the caller's bytes need not be aligned for a sockaddr_in. Port and address
    // stay in network byte order, as Address holds them.
    std::memcpy(&in, name, sizeof in);
    if (in.sin_family != AF_INET) {
        return WSAEAFNOSUPPORT;
    }
    address = {in.sin_port, in.sin_addr.s_addr};
    return 0;
}

// Writes a full sockaddr_in without looking at the room there is; recvfrom and getsockname check
// *length before they call it.
void WriteAddress(const sockets::bsd::Address& address, sockaddr* to, int* length) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = address.portNetworkOrder;
    in.sin_addr.s_addr = address.addressNetworkOrder;
    std::memcpy(to, &in, sizeof in);
    *length = sizeof in;
}

void CopyCut(char* field, std::size_t room, const char* text) {
    // One byte is left for the terminator: with room for 4, "Running" becomes "Run". A room of 0
    // would wrap round to a huge count, so it must be at least 1.
    const std::size_t kept = std::min(std::strlen(text), room - 1);
    std::memcpy(field, text, kept);
    field[kept] = '\0';
}

// A caller's option value of exactly the type the option takes; false when it is shorter.
template <typename Value>
bool ReadOption(const char* value, int valueLength, Value& read) {
    if (value == nullptr || valueLength < static_cast<int>(sizeof read)) {
        return false;
    }
    std::memcpy(&read, value, sizeof read);
    return true;
}

int SetSocketLevelOption(int fd, int name, const char* value, int valueLength) {
    int reuse = 0;
    if (name != SO_REUSEADDR) {
        return Fail(WSAENOPROTOOPT);
    }
    if (!ReadOption(value, valueLength, reuse)) {
        return Fail(WSAEFAULT);
    }
    return sockets::bsd::ReuseAddress(fd, reuse != 0) == 0 ? 0 : FailWithErrno();
}

int SetMembership(int fd, bool join, const char* value, int valueLength) {
    ip_mreq membership{};
    if (!ReadOption(value, valueLength, membership)) {
        return Fail(WSAEFAULT);
    }
    const int status = sockets::bsd::ChangeMembership(fd, join, membership.imr_multiaddr.s_addr,
                                                      membership.imr_interface.s_addr);
    return status == 0 ? 0 : FailWithErrno();
}

// TTL and loop are bytes on the wire but ints for the caller; out of range is refused here
// rather than cut.
int SetMulticastByte(int fd, int name, const char* value, int valueLength) {
    int byte = 0;
    if (!ReadOption(value, valueLength, byte)) {
        return Fail(WSAEFAULT);
    }
    // The bound must hold before MulticastTimeToLive narrows the value to a byte: a time to live
    // of 256 is refused with WSAEINVAL, where the cast would have made it 0. Loop takes just 0 and
    // 1.
    const int highest = name == IP_MULTICAST_TTL ? 255 : 1;
    if (byte < 0 || byte > highest) {
        return Fail(WSAEINVAL);
    }
    const int status = name == IP_MULTICAST_TTL ? sockets::bsd::MulticastTimeToLive(fd, byte)
                                                : sockets::bsd::MulticastLoop(fd, byte != 0);
    return status == 0 ? 0 : FailWithErrno();
}

// Each option is matched by its Winsock name and handed to a function of its own, so the option
// number itself does not reach the system, whose numbers may differ.
int SetIpLevelOption(int fd, int name, const char* value, int valueLength) {
    switch (name) {
        case IP_ADD_MEMBERSHIP:
        case IP_DROP_MEMBERSHIP:
            return SetMembership(fd, name == IP_ADD_MEMBERSHIP, value, valueLength);
        case IP_MULTICAST_TTL:
        case IP_MULTICAST_LOOP:
            return SetMulticastByte(fd, name, value, valueLength);
        case IP_MULTICAST_IF: {
            in_addr address{};
            if (!ReadOption(value, valueLength, address)) {
                return Fail(WSAEFAULT);
            }
            return sockets::bsd::MulticastInterface(fd, address.s_addr) == 0 ? 0 : FailWithErrno();
        }
        default:
            return Fail(WSAENOPROTOOPT);
    }
}

}  // namespace

int WSAStartup(WORD version, LPWSADATA data) {
    if (data == nullptr) {
        return WSAEFAULT;
    }
    // The major version is in the low byte: 0x0002 asks for 2.0 and is offered 1.1, while 0x0001
    // asks for 1.0 and gets it back unchanged.
    const WORD major = version & 0xFF;
    const WORD minor = version >> 8;
    std::memset(data, 0, sizeof *data);
    data->wHighVersion = kHighestVersion;
    data->wVersion = major > 1 || (major == 1 && minor >= 1) ? kHighestVersion : version;
    CopyCut(data->szDescription, sizeof data->szDescription,
            "Quorvel Windows Sockets 1.1 over BSD sockets");
    CopyCut(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
    data->iMaxSockets = 0x7FFF;
    data->iMaxUdpDg = kMaxUdpDatagram;
    // The data is filled in before this, so a refused caller can still read wHighVersion. The
    // start is not counted, so no WSACleanup is owed for it. Errors are the return value itself
    // here and are not left for WSAGetLastError.
    if (major == 0) {
        return WSAVERNOTSUPPORTED;
    }
    ProcessSockets().Start();
    return 0;
}

int WSACleanup() {
    return ProcessSockets().Stop() ? 0 : Fail(WSANOTINITIALISED);
}

// Socket errors share the last-error value of the kernel calls, so a SetLastError made in between
// replaces the one a socket call left.
int WSAGetLastError() {
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int error) {
    SetLastError(static_cast<DWORD>(error));
}

SOCKET socket(int family, int type, int protocol) {
    if (!ProcessSockets().Started()) {
        Fail(WSANOTINITIALISED);
        return INVALID_SOCKET;
    }
    // The first mismatch decides the error: a stream socket of another family gives
    // WSAEAFNOSUPPORT, not WSAESOCKTNOSUPPORT. Protocol 0 leaves the choice to the system, which
    // is UDP for a datagram socket.
    const int refused = family != AF_INET                                   ? WSAEAFNOSUPPORT
                        : type != SOCK_DGRAM                                ? WSAESOCKTNOSUPPORT
                        : protocol != IPPROTO_IP && protocol != IPPROTO_UDP ? WSAEPROTONOSUPPORT
                                                                            : 0;
    if (refused != 0) {
        Fail(refused);
        return INVALID_SOCKET;
    }
    auto created = std::make_unique<Socket>();
    created->descriptor.Reset(sockets::bsd::OpenDatagram(protocol));
    if (created->descriptor.Get() < 0) {
        FailWithErrno();
        return INVALID_SOCKET;
    }
    return ProcessSockets().Add(std::move(created));
}

int bind(SOCKET s, const sockaddr* name, int nameLength) {
    Socket* socket = FindSocket(s);
    if (socket == nullptr) {
        return SOCKET_ERROR;
    }
    sockets::bsd::Address address;
    if (const int refused = ReadAddress(name, nameLength, address); refused != 0) {
        return Fail(refused);
    }
    if (sockets::bsd::Bind(socket->descriptor.Get(), address) != 0) {
        return FailWithErrno();
    }
    // recvfrom refuses a socket until this is set, so it is set after the system has accepted the
    // address.
    socket->bound = true;
    return 0;
}

int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromLength) {
    Socket* socket = FindSocket(s);
    if (socket == nullptr) {
        return SOCKET_ERROR;
    }
    // A receive is what lets the next FD_READ be posted. This comes ahead of the checks, so a call
    // that then fails re-arms the notification as well.
    sockets::ProcessAsyncSelections().EnableRead(s);
    if (len < 0 || (buf == nullptr && len > 0) ||
        (from != nullptr &&
         (fromLength == nullptr || *fromLength < static_cast<int>(sizeof(sockaddr_in))))) {
        return Fail(WSAEFAULT);
    }
    if ((flags & MSG_OOB) != 0) {
        return Fail(WSAEOPNOTSUPP);
    }
    if ((flags & ~MSG_PEEK) != 0) {
        return Fail(WSAEINVAL);
    }
    if (socket->receiveShut) {
        return Fail(WSAESHUTDOWN);
    }
    if (!socket->bound) {
        // Nothing can ever arrive: a blocking receive would wait for ever.
        return Fail(WSAEINVAL);
    }
    const auto received = sockets::bsd::ReceiveFrom(
        socket->descriptor.Get(), buf, static_cast<std::size_t>(len), (flags & MSG_PEEK) != 0);
    if (received.length < 0) {
        return FailWithErrno();
    }
    // The sender is stored before the size check, so it is known for a cut datagram too: with len
    // 10 and a datagram of 25 bytes, buf holds the first 10, from is filled in and the call fails
    // with WSAEMSGSIZE.
    if (from != nullptr) {
        WriteAddress(received.from, from, fromLength);
    }
    if (received.length > len) {
        return Fail(WSAEMSGSIZE);
    }
    return static_cast<int>(received.length);
}

int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int toLength) {
    Socket* socket = FindSocket(s);
    if (socket == nullptr) {
        return SOCKET_ERROR;
    }
    sockets::bsd::Address address;
    if (len < 0 || (buf == nullptr && len > 0)) {
        return Fail(WSAEFAULT);
    }
    if (const int refused = ReadAddress(to, toLength, address); refused != 0) {
        return Fail(refused);
    }
    if (flags != 0) {
        return Fail((flags & MSG_OOB) != 0 ? WSAEOPNOTSUPP : WSAEINVAL);
    }
    if (socket->sendShut) {
        return Fail(WSAESHUTDOWN);
    }
    if (len > kMaxUdpDatagram) {
        return Fail(WSAEMSGSIZE);
    }
    const ssize_t sent =
        sockets::bsd::SendTo(socket->descriptor.Get(), buf, static_cast<std::size_t>(len), address);
    if (sent < 0) {
        // errno is read before EnableWrite can change it. A send that would block asks for
        // FD_WRITE once there is room again; other errors do not.
        const int error = WsaErrorOf(errno);
        if (error == WSAEWOULDBLOCK) {
            sockets::ProcessAsyncSelections().EnableWrite(s);
        }
        return Fail(error);
    }
    socket->bound = true;  // sending binds an unbound socket to a port of the system's choice
    return static_cast<int>(sent);
}

int shutdown(SOCKET s, int how) {
    Socket* socket = FindSocket(s);
    if (socket == nullptr) {
        return SOCKET_ERROR;
    }
    if (how != SD_RECEIVE && how != SD_SEND && how != SD_BOTH) {
        return Fail(WSAEINVAL);
    }
    // SD_BOTH differs from both constants compared here, so it sets both. The check above leaves
    // no value that sets neither, which ShutdownDatagram relies on.
    const bool receive = how != SD_SEND;
    const bool send = how != SD_RECEIVE;
    // Once shut, a direction stays shut: SD_RECEIVE followed by SD_SEND leaves both set. recvfrom
    // and sendto test these flags before they reach the system, to fail with WSAESHUTDOWN.
    socket->receiveShut = socket->receiveShut || receive;
    socket->sendShut = socket->sendShut || send;
    sockets::bsd::ShutdownDatagram(socket->descriptor.Get(), receive, send);
    return 0;
}

int getsockname(SOCKET s, sockaddr* name, int* nameLength) {
    Socket* socket = FindSocket(s);
    if (socket == nullptr) {
        return SOCKET_ERROR;
    }
    if (name == nullptr || nameLength == nullptr ||
        *nameLength < static_cast<int>(sizeof(sockaddr_in))) {
        return Fail(WSAEFAULT);
    }
    sockets::bsd::Address address;
    if (sockets::bsd::LocalAddress(socket->descriptor.Get(), address) != 0) {
        return FailWithErrno();
    }
    WriteAddress(address, name, nameLength);
    return 0;
}

int setsockopt(SOCKET s, int level, int name, const char* value, int valueLength) {
    Socket* socket = FindSocket(s);
    if (socket == nullptr) {
        return SOCKET_ERROR;
    }
    const int fd = socket->descriptor.Get();
    switch (level) {
        case SOL_SOCKET:
            return SetSocketLevelOption(fd, name, value, valueLength);
        case IPPROTO_IP:
            return SetIpLevelOption(fd, name, value, valueLength);
        default:
            return Fail(WSAENOPROTOOPT);
    }
}

int closesocket(SOCKET s) {
    // FindSocket is asked first for its error, which tells a missing WSAStartup from a bad handle;
    // Close would answer both with false.
    if (FindSocket(s) == nullptr) {
        return SOCKET_ERROR;
    }
    ProcessSockets().Close(s);
    return 0;
}

int WSAAsyncSelect(SOCKET s, HWND window, u_int message, LONG events) {
    Socket* socket = FindSocket(s);
    if (socket == nullptr) {
        return SOCKET_ERROR;
    }
    if ((events & ~kKnownEvents) != 0) {
        return Fail(WSAEINVAL);
    }
    // Done whatever the events, 0 included, and nothing here turns blocking back on, so from now
    // on receives and sends can fail with WSAEWOULDBLOCK.
    if (sockets::bsd::MakeNonBlocking(socket->descriptor.Get()) != 0) {
        return FailWithErrno();
    }
    sockets::ProcessAsyncSelections().Select(s, socket->descriptor.Get(), window, message, events);
    return 0;
}

u_long inet_addr(const char* text) {
    // Text that does not parse, null included, gives INADDR_NONE, which is also the value of
    // 255.255.255.255.
    return sockets::bsd::ParseIpv4(text).value_or(INADDR_NONE);
}

}  // namespace win
