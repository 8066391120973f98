// The multicast group a site may send its datagrams to, so that one datagram reaches every desk:
// the profile's [Quorvel] Group=239.77.1.2, or Group=239.77.1.2@10.1.2.3 to join on the interface
// of that local address. Without the key the monitor hears only what is sent to its own address.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

class MulticastGroup {
  public:
    // The group of the profile's text; an empty text names none.
    static MulticastGroup FromText(const std::string& text);

    // Whether the profile names a group at all, valid or not.
    bool IsNamed() const { return !text.empty(); }
    // Whether it names a usable one: a multicast address, and an interface address if any.
    bool IsValid() const { return valid; }
    // Host byte order; the interface is 0 (any) when the profile names none.
    std::uint32_t Address() const { return address; }
    std::uint32_t InterfaceAddress() const { return interfaceAddress; }
    // As the profile wrote it.
    const std::string& Text() const { return text; }

  private:
    std::string text;
    bool valid = false;
    std::uint32_t address = 0;
    std::uint32_t interfaceAddress = 0;
};

}  // namespace quorvel
