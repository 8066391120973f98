#include "status/status_socket.h"

#include <cstdio>
#include <utility>

#include "win/kernel.h"

namespace quorvel {

namespace {

constexpr int kProfileValueSize = 1024;

}  // namespace

StatusSocket::StatusSocket(SenderFilter senders) : filter(std::move(senders)) {}

StatusSocket::~StatusSocket() {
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
    win::sockaddr_in address{};
    address.sin_family = win::AF_INET;
    address.sin_addr.s_addr = win::htonl(win::INADDR_ANY);
    address.sin_port = win::htons(static_cast<win::u_short>(static_cast<unsigned>(port) & 0xFFFF));
    if (win::bind(statusSocket, reinterpret_cast<const win::sockaddr*>(&address), sizeof address) ==
        win::SOCKET_ERROR) {
        char message[64];
        std::snprintf(message, sizeof message, ">> Error Binding Socket, errno = %d <<",
                      win::WSAGetLastError());
        win::shutdown(statusSocket, win::SD_BOTH);
        return message;
    }
    if (win::WSAAsyncSelect(statusSocket, window, kNotification, kNotifiedEvents) ==
        win::SOCKET_ERROR) {
        return ">> Error setting up selection <<";
    }
    return {};
}

int StatusSocket::Receive(Buffer& buffer) {
    for (int attempt = 0; attempt < kForeignDatagramsPerReceive; ++attempt) {
        bool accepted = true;
        const int length = ReceiveOne(buffer, accepted);
        if (length < 0 || accepted) {
            return length;
        }
    }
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
    buffer[length] = '\0';
    accepted = !asksSender || filter.Accepts(win::ntohl(sender.sin_addr.s_addr));
    return length;
}

std::string StatusSocket::SendersFromProfile() {
    char value[kProfileValueSize];
    win::GetProfileStringA("Quorvel", "Senders", "", value, sizeof value);
    return value;
}

std::string StatusSocket::RejectedSendersNotice() const {
    if (filter.RejectedEntries().empty()) {
        return {};
    }
    std::string notice = "Senders in the profile that are\nno address or network:\n";
    const char* separator = "";
    for (const std::string& entry : filter.RejectedEntries()) {
        notice += separator + entry;
        separator = ", ";
    }
    return notice + "\nNo datagram is taken from them.";
}

}  // namespace quorvel
