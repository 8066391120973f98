// A UDP port for a test of the monitor's socket, found through the platform's socket calls:
// one nobody holds just now (Release it and hand the number on), or one held for the test's
// length.
#pragma once

#include <string>

#include "win/winsock.h"

namespace quorvel::testing {

class TestPort {
  public:
    TestPort() {
        win::WSAStartup(0x0101, &data);
        socket = win::socket(win::AF_INET, win::SOCK_DGRAM, 0);
        win::sockaddr_in address{};
        address.sin_family = win::AF_INET;
        win::bind(socket, reinterpret_cast<const win::sockaddr*>(&address), sizeof address);
        int length = sizeof address;
        win::getsockname(socket, reinterpret_cast<win::sockaddr*>(&address), &length);
        number = win::ntohs(address.sin_port);
    }
    ~TestPort() { Release(); }
    TestPort(const TestPort&) = delete;
    TestPort& operator=(const TestPort&) = delete;

    void Release() {
        if (socket != win::INVALID_SOCKET) {
            win::closesocket(socket);
            win::WSACleanup();
            socket = win::INVALID_SOCKET;
        }
    }
    std::string Text() const { return std::to_string(number); }

    int number = 0;

  private:
    win::WSADATA data{};
    win::SOCKET socket = win::INVALID_SOCKET;
};

}  // namespace quorvel::testing
