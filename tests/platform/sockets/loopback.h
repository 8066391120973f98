// Datagram sockets on the loopback interface for the socket tests, made through the platform's
// own calls.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "win/winsock.h"

namespace quorvel::testing {

// Starts Windows Sockets for one test and ends it afterwards, closing what the test left open.
class SocketSession {
  public:
    SocketSession() { started = win::WSAStartup(0x0101, &data) == 0; }
    ~SocketSession() {
        if (started) {
            win::WSACleanup();
        }
    }
    SocketSession(const SocketSession&) = delete;
    SocketSession& operator=(const SocketSession&) = delete;

    bool started = false;
    win::WSADATA data{};
};

inline win::sockaddr_in LoopbackAddress(win::u_short port) {
    win::sockaddr_in address{};
    address.sin_family = win::AF_INET;
    address.sin_port = win::htons(port);
    address.sin_addr.s_addr = win::htonl(win::INADDR_LOOPBACK);
    return address;
}

inline int Bind(win::SOCKET s, const win::sockaddr_in& address) {
    return win::bind(s, reinterpret_cast<const win::sockaddr*>(&address), sizeof address);
}

// The port a socket is bound to, in host order.
inline win::u_short PortOf(win::SOCKET s) {
    win::sockaddr_in address{};
    int length = sizeof address;
    win::getsockname(s, reinterpret_cast<win::sockaddr*>(&address), &length);
    return win::ntohs(address.sin_port);
}

// A UDP socket bound to a port of the system's choice on loopback.
inline win::SOCKET BoundSocket() {
    const win::SOCKET s = win::socket(win::AF_INET, win::SOCK_DGRAM, 0);
    Bind(s, LoopbackAddress(0));
    return s;
}

inline int SendTo(win::SOCKET from, win::SOCKET to, const std::string& datagram) {
    const win::sockaddr_in address = LoopbackAddress(PortOf(to));
    return win::sendto(from, datagram.data(), static_cast<int>(datagram.size()), 0,
                       reinterpret_cast<const win::sockaddr*>(&address), sizeof address);
}

// Makes the socket non-blocking without asking for notifications.
inline void MakeNonBlocking(win::SOCKET s) {
    win::WSAAsyncSelect(s, nullptr, 0, 0);
}

// recvfrom on a non-blocking socket, waiting a while for a datagram that is on its way.
inline int ReceiveSoon(win::SOCKET s, char* buffer, int length, int flags = 0) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        const int got = win::recvfrom(s, buffer, length, flags, nullptr, nullptr);
        if (got != win::SOCKET_ERROR || win::WSAGetLastError() != win::WSAEWOULDBLOCK) {
            return got;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return win::SOCKET_ERROR;
}

}  // namespace quorvel::testing
