/*
 * Sends each text as one UDP datagram through a single connected socket, which the object owns and
 * closes. Open has to succeed before Send is used: it resolves the host, tries the addresses found
 * in turn and keeps the first socket that connects. Multicast settings are applied to each new
 * socket before it is connected.
 */
#include "udp_sender.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel::feed {

UdpSender::~UdpSender() {
    if (socketFd >= 0) {
        close(socketFd);
    }
}

bool UdpSender::Open(const std::string& host, const std::string& port, const GroupSending& group,
                     std::string& error) {
    addrinfo hints{};
    // Lets the lookup return IPv4 and IPv6 addresses alike.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0) {
        error = "cannot resolve " + host + ":" + port + ": " + gai_strerror(status);
        return false;
    }
    for (const addrinfo* each = found; each != nullptr && socketFd < 0; each = each->ai_next) {
        socketFd = socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        // A failed group setting ends the whole attempt instead of trying the next address, so its
        // error text is kept. The address list has to be freed on this early return too.
        if (socketFd >= 0 && !ApplyGroupSending(each->ai_addr, group, error)) {
            close(socketFd);
            socketFd = -1;
            freeaddrinfo(found);
            return false;
        }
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

bool UdpSender::ApplyGroupSending(const sockaddr* address, const GroupSending& group,
                                  std::string& error) {
    // With nothing to set, any kind of address will do.
    if (!group.interfaceAddress && !group.timeToLive) {
        return true;
    }
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    // The family is tested first, so the IPv4 field is read only from an IPv4 address.
    // IN_MULTICAST expects host byte order, hence ntohl.
    if (address->sa_family != AF_INET || !IN_MULTICAST(ntohl(ipv4->sin_addr.s_addr))) {
        error = "--interface and --ttl are for a multicast group as --host";
        return false;
    }
    if (group.interfaceAddress) {
        in_addr local{};
        if (inet_aton(group.interfaceAddress->c_str(), &local) == 0 ||
            setsockopt(socketFd, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local) != 0) {
            error = "cannot send by the interface " + *group.interfaceAddress;
            return false;
        }
    }
    if (group.timeToLive) {
        // The option takes a single byte; the command line limits the value to 0 to 255, so it
        // fits.
        const unsigned char timeToLive = static_cast<unsigned char>(*group.timeToLive);
        if (setsockopt(socketFd, IPPROTO_IP, IP_MULTICAST_TTL, &timeToLive, sizeof timeToLive) !=
            0) {
            error = "cannot set the time to live";
            return false;
        }
    }
    return true;
}

bool UdpSender::Send(const std::string& datagram) {
    // A refusal reported by an earlier datagram (no monitor yet) is no reason to stop feeding.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // On a connected socket a refusal of an earlier datagram is reported by a later send,
        // which then sends nothing. Reporting clears it, so the second attempt can send this
        // datagram.
        if (send(socketFd, datagram.data(), datagram.size(), 0) >= 0) {
            return true;
        }
        // Any other error returns at once, leaving errno for the caller to print.
        if (errno != ECONNREFUSED) {
            return false;
        }
    }
    return false;
}

}  // namespace quorvel::feed
