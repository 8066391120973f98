/*
 * Splits the trimmed profile text at the first '@' into a group and an optional interface, and
 * accepts them only together. If either part fails, the text is kept but both addresses stay 0, so
 * a named group can still be invalid.
 */
#include "status/multicast_group.h"

#include <optional>

#include "status/ipv4_address.h"

namespace quorvel {

namespace {

constexpr char kInterfaceSeparator = '@';

bool IsMulticast(std::uint32_t address) {
    return (address >> 28) == 0xE;  // 224.0.0.0/4
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

MulticastGroup MulticastGroup::FromText(const std::string& profileText) {
    MulticastGroup group;
    group.text = Trimmed(profileText);
    if (group.text.empty()) {
        return group;
    }
    const std::size_t at = group.text.find(kInterfaceSeparator);
    // Without a separator, at is npos and substr takes the whole text.
    const std::optional<std::uint32_t> address = ParseIpv4Address(group.text.substr(0, at));
    const std::optional<std::uint32_t> interfaceAddress =
        at == std::string::npos ? std::optional<std::uint32_t>(0)
                                : ParseIpv4Address(group.text.substr(at + 1));
    if (address && IsMulticast(*address) && interfaceAddress && !IsMulticast(*interfaceAddress)) {
        group.valid = true;
        group.address = *address;
        group.interfaceAddress = *interfaceAddress;
    }
    return group;
}

}  // namespace quorvel
