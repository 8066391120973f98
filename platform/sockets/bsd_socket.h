// The system's IPv4 datagram sockets, behind names that do not collide with the platform's own
// socket calls: the system headers define socket, bind, htons, AF_INET, ... as functions and
// macros, so they are included only where this is implemented. Every call fails as the system
// call does: -1 with errno set.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace win::sockets::bsd {

struct Address {
    std::uint16_t portNetworkOrder = 0;
    std::uint32_t addressNetworkOrder = 0;
};

// A close-on-exec UDP socket; protocol 0 or 17.
int OpenDatagram(int protocol);
int Bind(int fd, const Address& address);
int MakeNonBlocking(int fd);
int LocalAddress(int fd, Address& address);

struct Received {
    ssize_t length;  // of the whole datagram, also where it did not fit; -1 on failure
    Address from;
};

// One datagram, of which at most capacity bytes reach buffer; the rest of a longer one is lost.
Received ReceiveFrom(int fd, void* buffer, std::size_t capacity, bool peek);
ssize_t SendTo(int fd, const void* buffer, std::size_t length, const Address& to);
// Shuts down receiving, sending or both on a datagram socket, which is not connected: the
// system then reports ENOTCONN but wakes whoever waits on it, which is all that is wanted.
void ShutdownDatagram(int fd, bool receive, bool send);

// Lets sockets that all ask for it bind one port.
int ReuseAddress(int fd, bool reuse);
// Joins or leaves a multicast group on the interface of a local address, in network byte order.
int ChangeMembership(int fd, bool join, std::uint32_t group, std::uint32_t interfaceAddress);
// The interface a socket's group datagrams leave by, their time to live, and whether this
// machine's own members of the group receive them.
int MulticastInterface(int fd, std::uint32_t interfaceAddress);
int MulticastTimeToLive(int fd, int timeToLive);
int MulticastLoop(int fd, bool loop);

// A dotted IPv4 address in network byte order, in any form the system accepts.
std::optional<std::uint32_t> ParseIpv4(const char* text);

}  // namespace win::sockets::bsd
