// The senders whose datagrams the monitor accepts. By default any sender, as the control system
// expects; a site may name its control system's addresses and networks in the profile
// ([Quorvel] Senders=10.1.2.3, 10.20.0.0/16), and datagrams from anyone else are then dropped
// before they are read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

class SenderFilter {
  public:
    // A filter from the profile's text: entries separated by commas or blanks, each an IPv4
    // address or a network as address/prefix length. An empty text accepts every sender.
    static SenderFilter FromText(const std::string& text);

    // Whether a datagram from the address (host byte order) is read.
    bool Accepts(std::uint32_t address) const;
    // True when the profile names senders: the receiver must then ask for the sender's address.
    bool IsRestricted() const { return restricted; }
    // The entries that were neither an address nor a network; none of them accepts anything.
    const std::vector<std::string>& RejectedEntries() const { return rejected; }

  private:
    struct Network {
        std::uint32_t address;
        std::uint32_t mask;
    };

    bool restricted = false;
    std::vector<Network> networks;
    std::vector<std::string> rejected;
};

}  // namespace quorvel
