// Windows Sockets 1.1 over BSD sockets: UDP datagram sockets with window notifications.
//
// These names (socket, bind, htons, AF_INET, ...) are the platform's, in namespace win; the
// system's socket headers define macros of the same names, so a source file uses one or the
// other, never both.
#pragma once

#if defined(AF_INET) || defined(INADDR_ANY) || defined(htons) || defined(ntohl)
#error "win/winsock.h and the system's socket headers cannot be used in the same source file"
#endif

#include <bit>

#include "win/base.h"

namespace win {

// The system's <sys/types.h> has BSD types of these names in the global namespace: where both
// are seen (using namespace win), spell these win::u_short and so on.
using u_char = unsigned char;
using u_short = std::uint16_t;
using u_int = unsigned int;
using u_long = std::uint32_t;

using SOCKET = UINT_PTR;
constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
constexpr int SOCKET_ERROR = -1;

constexpr int AF_UNSPEC = 0;
constexpr int AF_INET = 2;
constexpr int PF_INET = AF_INET;

constexpr int SOCK_STREAM = 1;
constexpr int SOCK_DGRAM = 2;

constexpr int IPPROTO_IP = 0;
constexpr int IPPROTO_UDP = 17;

constexpr u_long INADDR_ANY = 0x00000000;
constexpr u_long INADDR_LOOPBACK = 0x7F000001;
constexpr u_long INADDR_BROADCAST = 0xFFFFFFFF;
constexpr u_long INADDR_NONE = 0xFFFFFFFF;

constexpr int MSG_OOB = 0x1;
constexpr int MSG_PEEK = 0x2;

// Socket options: the socket level, and the IP level's multicast options with the numbers
// Windows Sockets 1.1 gave them.
constexpr int SOL_SOCKET = 0xFFFF;
constexpr int SO_REUSEADDR = 0x0004;
constexpr int IP_MULTICAST_IF = 2;
constexpr int IP_MULTICAST_TTL = 3;
constexpr int IP_MULTICAST_LOOP = 4;
constexpr int IP_ADD_MEMBERSHIP = 5;
constexpr int IP_DROP_MEMBERSHIP = 6;

constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

struct in_addr {
    u_long s_addr;  // network byte order
};

struct sockaddr {
    u_short sa_family;
    char sa_data[14];
};

struct sockaddr_in {
    short sin_family;
    u_short sin_port;  // network byte order
    in_addr sin_addr;
    char sin_zero[8];
};

// A multicast group to join or leave, on the interface of that local address (INADDR_ANY: the
// one the system routes the group to).
struct ip_mreq {
    in_addr imr_multiaddr;
    in_addr imr_interface;
};

constexpr int WSADESCRIPTION_LEN = 256;
constexpr int WSASYS_STATUS_LEN = 128;

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
};
using LPWSADATA = WSADATA*;

// ---- Errors, from WSAGetLastError ----

constexpr int WSABASEERR = 10000;
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEDESTADDRREQ = 10039;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEPROTOTYPE = 10041;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAESOCKTNOSUPPORT = 10044;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEPFNOSUPPORT = 10046;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENETRESET = 10052;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSASYSNOTREADY = 10091;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;

// ---- Window notifications ----

constexpr LONG FD_READ = 0x01;
constexpr LONG FD_WRITE = 0x02;
constexpr LONG FD_OOB = 0x04;
constexpr LONG FD_ACCEPT = 0x08;
constexpr LONG FD_CONNECT = 0x10;
constexpr LONG FD_CLOSE = 0x20;

// A notification's lParam: the event in the low word, the error in the high word.
constexpr LPARAM WSAMAKESELECTREPLY(WORD event, WORD error) {
    return static_cast<LPARAM>(static_cast<DWORD>(event) | (static_cast<DWORD>(error) << 16));
}
constexpr WORD WSAGETSELECTEVENT(LPARAM lParam) {
    return static_cast<WORD>(lParam & 0xFFFF);
}
constexpr WORD WSAGETSELECTERROR(LPARAM lParam) {
    return static_cast<WORD>((lParam >> 16) & 0xFFFF);
}

// ---- Byte order: the network's is big-endian ----

constexpr u_short htons(u_short value) {
    return std::endian::native == std::endian::big
               ? value
               : static_cast<u_short>((value >> 8) | (value << 8));
}
constexpr u_long htonl(u_long value) {
    return std::endian::native == std::endian::big ? value
                                                   : (value >> 24) | ((value >> 8) & 0xFF00) |
                                                         ((value << 8) & 0xFF0000) | (value << 24);
}
constexpr u_short ntohs(u_short value) {
    return htons(value);
}
constexpr u_long ntohl(u_long value) {
    return htonl(value);
}

// ---- Calls ----

// Asks for version (low byte major, high byte minor) and fills data; the platform offers 1.0
// and 1.1, and a request for a later version gets 1.1. Returns 0, WSAVERNOTSUPPORTED for a
// version before 1.0, or WSAEFAULT for null data. Every successful call needs one WSACleanup.
int WSAStartup(WORD version, LPWSADATA data);
// Ends one WSAStartup; the last one closes every socket still open.
int WSACleanup();

// The error of the calling thread's last failed call (the same value as GetLastError).
int WSAGetLastError();
void WSASetLastError(int error);

// Only datagram sockets of the IPv4 family (SOCK_DGRAM, protocol 0 or IPPROTO_UDP) are offered;
// a stream socket fails with WSAESOCKTNOSUPPORT. The others fail with SOCKET_ERROR (socket: with
// INVALID_SOCKET) and set the error: WSANOTINITIALISED before WSAStartup, WSAENOTSOCK for a
// handle that names no socket (closed, made up), WSAEFAULT for a short address or buffer.

SOCKET socket(int family, int type, int protocol);
// WSAEADDRINUSE for a port in use, WSAEACCES for a port the process may not have, WSAEINVAL for
// a socket already bound, WSAEAFNOSUPPORT for another family.
int bind(SOCKET s, const sockaddr* name, int nameLength);
// Receives one datagram into buf and returns its length. A datagram longer than len fills buf
// and fails with WSAEMSGSIZE: its rest is lost, and so is the datagram. WSAEWOULDBLOCK when a
// non-blocking socket has none waiting, WSAEINVAL on a socket never bound, WSAESHUTDOWN after
// receiving was shut down, WSAEOPNOTSUPP for MSG_OOB. from and fromLength, when given, receive
// the sender's address. Every call enables the next FD_READ notification.
int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromLength);
// Sends one datagram of at most 65 507 bytes (WSAEMSGSIZE beyond) and returns its length.
int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int toLength);
// SD_RECEIVE, SD_SEND or SD_BOTH; later receives or sends fail with WSAESHUTDOWN.
int shutdown(SOCKET s, int how);
// The address the socket is bound to (port 0 before bind).
int getsockname(SOCKET s, sockaddr* name, int* nameLength);
int closesocket(SOCKET s);
// The options above, each with a value of the platform's size for it: SO_REUSEADDR an int (not 0
// lets sockets that all ask for it share a port: multicast receivers do); IP_MULTICAST_IF an
// in_addr, the local address of the interface group datagrams leave by; IP_MULTICAST_TTL and
// IP_MULTICAST_LOOP an int (0 to 255; 0 or 1); IP_ADD_MEMBERSHIP and IP_DROP_MEMBERSHIP an
// ip_mreq. WSAEFAULT for a short or missing value, WSAENOPROTOOPT for another level or option,
// WSAEINVAL for a value out of range or a group that is no multicast address, WSAEADDRNOTAVAIL
// for an interface address that is not this machine's.
int setsockopt(SOCKET s, int level, int name, const char* value, int valueLength);

// Makes the socket non-blocking and posts message to window (wParam the socket, lParam
// WSAMAKESELECTREPLY(event, 0)) for the events asked: FD_READ when a datagram waits, again only
// after recvfrom was called; FD_WRITE once the socket can send, again only after a send failed
// with WSAEWOULDBLOCK. The other events never occur on a datagram socket. A new call replaces
// the selection; events 0 ends it (the socket stays non-blocking); closing the socket ends it.
// WSAEINVAL for unknown event bits.
int WSAAsyncSelect(SOCKET s, HWND window, u_int message, LONG events);

// The address in dotted form ("127.0.0.1", also the shorter and the octal and hexadecimal forms
// of BSD sockets) in network byte order, or INADDR_NONE.
u_long inet_addr(const char* text);

}  // namespace win
