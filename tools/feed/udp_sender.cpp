#include "udp_sender.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel::feed {

UdpSender::~UdpSender() {
    if (socketFd >= 0) {
        close(socketFd);
    }
}

bool UdpSender::Open(const std::string& host, const std::string& port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0) {
        error = "cannot resolve " + host + ":" + port + ": " + gai_strerror(status);
        return false;
    }
    for (const addrinfo* each = found; each != nullptr && socketFd < 0; each = each->ai_next) {
        socketFd = socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        // Connecting a UDP socket only fixes its peer, so that Send needs no address.
        if (socketFd >= 0 && connect(socketFd, each->ai_addr, each->ai_addrlen) != 0) {
            close(socketFd);
            socketFd = -1;
        }
    }
    freeaddrinfo(found);
    if (socketFd < 0) {
        error = "cannot open a UDP socket to " + host + ":" + port;
        return false;
    }
    return true;
}

bool UdpSender::Send(const std::string& datagram) {
    // A refusal reported by an earlier datagram (no monitor yet) is no reason to stop feeding.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (send(socketFd, datagram.data(), datagram.size(), 0) >= 0) {
            return true;
        }
        if (errno != ECONNREFUSED) {
            return false;
        }
    }
    return false;
}

}  // namespace quorvel::feed
