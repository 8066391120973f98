// A sender of datagrams on a loopback address of its own (the whole 127/8 network is loopback),
// made through the platform's socket calls, for the tests of the monitor's socket. What it sends
// to a multicast group leaves by the loopback interface with a time to live of 0: it never leaves
// this machine.
#pragma once

#include <string>

#include "win/winsock.h"

namespace quorvel::testing {

class LoopbackSender {
  public:
    explicit LoopbackSender(const char* address = "127.0.0.1") {
        win::WSAStartup(0x0101, &data);
        socket = win::socket(win::AF_INET, win::SOCK_DGRAM, 0);
        win::sockaddr_in local{};
        local.sin_family = win::AF_INET;
        local.sin_addr.s_addr = win::inet_addr(address);
        win::bind(socket, reinterpret_cast<const win::sockaddr*>(&local), sizeof local);
        const win::in_addr loopback{win::htonl(win::INADDR_LOOPBACK)};
        const int timeToLive = 0;
        win::setsockopt(socket, win::IPPROTO_IP, win::IP_MULTICAST_IF,
                        reinterpret_cast<const char*>(&loopback), sizeof loopback);
        win::setsockopt(socket, win::IPPROTO_IP, win::IP_MULTICAST_TTL,
                        reinterpret_cast<const char*>(&timeToLive), sizeof timeToLive);
    }
    ~LoopbackSender() {
        win::closesocket(socket);
        win::WSACleanup();
    }
    LoopbackSender(const LoopbackSender&) = delete;
    LoopbackSender& operator=(const LoopbackSender&) = delete;

    // True when the whole datagram went out.
    bool Send(int port, const std::string& datagram) const {
        return SendTo("127.0.0.1", port, datagram);
    }
    // To an address of this machine or a multicast group.
    bool SendTo(const char* address, int port, const std::string& datagram) const {
        win::sockaddr_in to{};
        to.sin_family = win::AF_INET;
        to.sin_port = win::htons(static_cast<win::u_short>(port));
        to.sin_addr.s_addr = win::inet_addr(address);
        return win::sendto(socket, datagram.data(), static_cast<int>(datagram.size()), 0,
                           reinterpret_cast<const win::sockaddr*>(&to),
                           sizeof to) == static_cast<int>(datagram.size());
    }

  private:
    win::WSADATA data{};
    win::SOCKET socket = win::INVALID_SOCKET;
};

}  // namespace quorvel::testing
