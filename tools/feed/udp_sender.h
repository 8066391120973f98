// Sends datagrams to one host and port over UDP.
#pragma once

#include <string>

namespace quorvel::feed {

class UdpSender {
  public:
    UdpSender() = default;
    ~UdpSender();
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    // Resolves host and port and opens the socket; on failure error says why.
    bool Open(const std::string& host, const std::string& port, std::string& error);
    // False when the datagram could not be sent (nobody listening is not reported by UDP).
    bool Send(const std::string& datagram);

  private:
    int socketFd = -1;
};

}  // namespace quorvel::feed
