/*
 * Opens a UDP socket step by step and then hands out one accepted datagram per call. SetUp stops
 * at the first step that fails and returns its message, whereas trouble with the multicast group
 * is only kept in groupNotice and the set-up goes on. Receive repeats ReceiveOne until a datagram
 * passes the sender filter, nothing can be read or its attempts run out. The destructor undoes as
 * much as SetUp reached, going by started and statusSocket.
 */
#include "status/status_socket.h"

#include <cstdio>
#include <utility>

#include "win/kernel.h"

namespace quorvel {

namespace {

constexpr int kProfileValueSize = 1024;

// A key of the monitor's own section of the profile.
std::string ProfileValue(const char* key) {
    char value[kProfileValueSize];
    win::GetProfileStringA("Quorvel", key, "", value, sizeof value);
    return value;
}

}  // namespace

StatusSocket::StatusSocket(SenderFilter senders, MulticastGroup multicastGroup)
    : filter(std::move(senders)), group(std::move(multicastGroup)) {}

StatusSocket::~StatusSocket() {
    // The two are undone separately: when the start succeeded but no socket was made, only the
    // cleanup is due.
    if (statusSocket != win::INVALID_SOCKET) {
        win::closesocket(statusSocket);
    }
    if (started) {
        win::WSACleanup();
    }
}

std::string StatusSocket::SetUp(int port, win::HWND window) {
    win::WSADATA data{};
    if (win::WSAStartup(kWinsockVersion, &data) != 0) {
        return ">> WinSock not present or not responding <<";
    }
    started = true;
    statusSocket = win::socket(win::AF_INET, win::SOCK_DGRAM, 0);
    if (statusSocket == win::INVALID_SOCKET) {
        return ">> Error Creating an UDP Socket <<";
    }
    // Has to precede the bind, because address reuse counts only when the socket is bound.
    ShareThePort();
    win::sockaddr_in address{};
    address.sin_family = win::AF_INET;
    address.sin_addr.s_addr = win::htonl(win::INADDR_ANY);
    // Port 70000, for example, becomes 4464.
    address.sin_port = win::htons(static_cast<win::u_short>(static_cast<unsigned>(port) & 0xFFFF));
    if (win::bind(statusSocket, reinterpret_cast<const win::sockaddr*>(&address), sizeof address) ==
        win::SOCKET_ERROR) {
        char message[64];
        // The error code is read before the shutdown, which could replace it.
        std::snprintf(message, sizeof message, ">> Error Binding Socket, errno = %d <<",
                      win::WSAGetLastError());
        win::shutdown(statusSocket, win::SD_BOTH);
        return message;
    }
    JoinTheGroup();
    // Receive relies on the non-blocking mode this sets; otherwise an empty queue would hold up
    // the tick.
    if (win::WSAAsyncSelect(statusSocket, window, kNotification, kNotifiedEvents) ==
        win::SOCKET_ERROR) {
        return ">> Error setting up selection <<";
    }
    return {};
}

void StatusSocket::ShareThePort() {
    if (!group.IsValid()) {
        return;
    }
    const int share = 1;
    // Should it fail, the bind tells: a second monitor then finds the port in use.
    win::setsockopt(statusSocket, win::SOL_SOCKET, win::SO_REUSEADDR,
                    reinterpret_cast<const char*>(&share), sizeof share);
}

void StatusSocket::JoinTheGroup() {
    // Having no group is an ordinary case and leaves no notice, unlike a named one that is
    // invalid.
    if (!group.IsNamed()) {
        return;
    }
    if (!group.IsValid()) {
        groupNotice = "The multicast group in the profile, " + group.Text() +
                      ",\nis no multicast address.\nOnly datagrams sent to this desk arrive.";
        return;
    }
    win::ip_mreq membership{};
    membership.imr_multiaddr.s_addr = win::htonl(group.Address());
    membership.imr_interface.s_addr = win::htonl(group.InterfaceAddress());
    if (win::setsockopt(statusSocket, win::IPPROTO_IP, win::IP_ADD_MEMBERSHIP,
                        reinterpret_cast<const char*>(&membership),
                        sizeof membership) == win::SOCKET_ERROR) {
        char error[32];
        std::snprintf(error, sizeof error, "%d", win::WSAGetLastError());
        groupNotice = "The multicast group " + group.Text() + "\ncould not be joined, errno = " +
                      error + ".\nOnly datagrams sent to this desk arrive.";
    }
}

int StatusSocket::Receive(Buffer& buffer) {
    for (int attempt = 0; attempt < kForeignDatagramsPerReceive; ++attempt) {
        bool accepted = true;
        const int length = ReceiveOne(buffer, accepted);
        // The length is tested as well because accepted is still true after a failed read. Two
        // refused datagrams followed by an accepted one of 200 bytes give 200 on the third
        // attempt.
        if (length < 0 || accepted) {
            return length;
        }
    }
    // The buffer still holds the last refused datagram here, so a caller must go by the result and
    // not by the text.
    return -1;
}

int StatusSocket::ReceiveOne(Buffer& buffer, bool& accepted) {
    win::sockaddr_in sender{};
    int senderLength = sizeof sender;
    const bool asksSender = filter.IsRestricted();
    const int length =
        win::recvfrom(statusSocket, buffer, kDatagramMaxBytes, 0,
                      asksSender ? reinterpret_cast<win::sockaddr*>(&sender) : nullptr,
                      asksSender ? &senderLength : nullptr);
    if (length < 0) {  // nothing waiting, or longer than the buffer (WSAEMSGSIZE)
        buffer[0] = '\0';
        return -1;
    }
    // In range even for the longest datagram, as Buffer has one byte more than recvfrom may fill.
    buffer[length] = '\0';
    accepted = !asksSender || filter.Accepts(win::ntohl(sender.sin_addr.s_addr));
    return length;
}

std::string StatusSocket::SendersFromProfile() {
    return ProfileValue("Senders");
}

std::string StatusSocket::GroupFromProfile() {
    return ProfileValue("Group");
}

std::string StatusSocket::RejectedSendersNotice() const {
    if (filter.RejectedEntries().empty()) {
        return {};
    }
    std::string notice = "Senders in the profile that are\nno address or network:\n";
    // Empty before the first entry only, so two entries read as "a, b".
    const char* separator = "";
    for (const std::string& entry : filter.RejectedEntries()) {
        notice += separator + entry;
        separator = ", ";
    }
    return notice + "\nNo datagram is taken from them.";
}

}  // namespace quorvel
