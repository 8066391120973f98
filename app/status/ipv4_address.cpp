/*
 * Parses dotted text with the socket library and swaps the result to host order.
 */
#include "status/ipv4_address.h"

#include "win/winsock.h"

namespace quorvel {

std::optional<std::uint32_t> ParseIpv4Address(const std::string& text) {
    const win::u_long address = win::inet_addr(text.c_str());
    // Malformed text and the broadcast address both give this value.
    if (address == win::INADDR_NONE) {
        return std::nullopt;
    }
    return win::ntohl(address);
}

}  // namespace quorvel
