// IPv4 addresses as the profile writes them, in dotted form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel {

// A dotted address in host byte order; the broadcast address, which names no one host, reads as
// no address.
std::optional<std::uint32_t> ParseIpv4Address(const std::string& text);

}  // namespace quorvel
