// Sends datagrams to one host and port over UDP, or to a multicast group.
#pragma once

#include <optional>
#include <string>

struct sockaddr;

namespace quorvel::feed {

class UdpSender {
  public:
    UdpSender() = default;
    ~UdpSender();
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    // How datagrams to a multicast group leave: by the interface of a local IPv4 address, with a
    // time to live; each unset keeps the system's default.
    struct GroupSending {
        std::optional<std::string> interfaceAddress;
        std::optional<int> timeToLive;
    };

    // Resolves host and port and opens the socket; on failure error says why. The group
    // settings apply only where host is an IPv4 multicast group; elsewhere they are an error.
    bool Open(const std::string& host, const std::string& port, const GroupSending& group,
              std::string& error);
    // False when the datagram could not be sent (nobody listening is not reported by UDP).
    bool Send(const std::string& datagram);

  private:
    // Sets the group settings on the socket about to send to address; on failure says why.
    bool ApplyGroupSending(const sockaddr* address, const GroupSending& group, std::string& error);

    int socketFd = -1;
};

}  // namespace quorvel::feed
