/*
 * Address arguments pass through a sockaddr_in: SystemAddress fills it on the way in, and
 * LocalAddress and ReceiveFrom take port and address out of it on the way back. Both stay in
 * network byte order throughout, so nothing here swaps bytes. The functions keep no state of their
 * own and leave ownership of the descriptor to the caller. Receiving and sending are retried when
 * a signal interrupts them; other failures go back to the caller with errno set.
 */
#include "sockets/bsd_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace win::sockets::bsd {

namespace {

sockaddr_in SystemAddress(const Address& address) {
    sockaddr_in system{};
    system.sin_family = AF_INET;
    system.sin_port = address.portNetworkOrder;
    system.sin_addr.s_addr = address.addressNetworkOrder;
    return system;
}

}  // namespace

int OpenDatagram(int protocol) {
    return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
}

int Bind(int fd, const Address& address) {
    const sockaddr_in system = SystemAddress(address);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&system), sizeof system);
}

int MakeNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    // The flags already set are read first and kept, since F_SETFL replaces the whole set.
    return flags < 0 ? -1 : fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

int LocalAddress(int fd, Address& address) {
    sockaddr_in system{};
    socklen_t length = sizeof system;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&system), &length) != 0) {
        return -1;
    }
    address = {system.sin_port, system.sin_addr.s_addr};
    return 0;
}

Received ReceiveFrom(int fd, void* buffer, std::size_t capacity, bool peek) {
    sockaddr_in sender{};
    socklen_t senderLength = sizeof sender;
    // MSG_TRUNC makes the call give the datagram's whole length, so a cut one can be told.
    const int flags = MSG_TRUNC | (peek ? MSG_PEEK : 0);
    ssize_t length;
    do {
        // With room for 10 bytes and a datagram of 25, buffer gets 10 and length is 25. EAGAIN
        // ends the loop, so a non-blocking socket returns at once.
        length = ::recvfrom(fd, buffer, capacity, flags, reinterpret_cast<sockaddr*>(&sender),
                            &senderLength);
    } while (length < 0 && errno == EINTR);
    return {length, {sender.sin_port, sender.sin_addr.s_addr}};
}

ssize_t SendTo(int fd, const void* buffer, std::size_t length, const Address& to) {
    const sockaddr_in system = SystemAddress(to);
    ssize_t sent;
    do {
        sent = ::sendto(fd, buffer, length, MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&system), sizeof system);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ShutdownDatagram(int fd, bool receive, bool send) {
    // At least one of receive and send must be true: with both false, how comes out as SHUT_WR.
    const int how = receive && send ? SHUT_RDWR : receive ? SHUT_RD : SHUT_WR;
    ::shutdown(fd, how);
}

int ReuseAddress(int fd, bool reuse) {
    const int value = reuse ? 1 : 0;
    return ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value);
}

int ChangeMembership(int fd, bool join, std::uint32_t group, std::uint32_t interfaceAddress) {
    ip_mreq membership{};
    membership.imr_multiaddr.s_addr = group;
    membership.imr_interface.s_addr = interfaceAddress;
    return ::setsockopt(fd, IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &membership,
                        sizeof membership);
}

int MulticastInterface(int fd, std::uint32_t interfaceAddress) {
    in_addr address{};
    address.s_addr = interfaceAddress;
    return ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &address, sizeof address);
}

int MulticastTimeToLive(int fd, int timeToLive) {
    // The cast keeps the low 8 bits, so 256 would become 0; callers must pass 0 to 255.
    const unsigned char value = static_cast<unsigned char>(timeToLive);
    return ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value);
}

int MulticastLoop(int fd, bool loop) {
    const unsigned char value = loop ? 1 : 0;
    return ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &value, sizeof value);
}

std::optional<std::uint32_t> ParseIpv4(const char* text) {
    in_addr address{};
    if (text == nullptr || inet_aton(text, &address) == 0) {
        return std::nullopt;
    }
    return address.s_addr;
}

}  // namespace win::sockets::bsd
