/*
 * Parses the profile's sender list into address and mask pairs, against which Accepts compares
 * each sender. Unusable entries are set aside and parsing goes on.
 */
#include "status/sender_filter.h"

#include <optional>
#include <sstream>

#include "status/ipv4_address.h"

namespace quorvel {

namespace {

std::optional<int> ParsePrefix(const std::string& text) {
    // At most two digits reach stoi, so it can neither throw nor overflow; "33" is turned down by
    // the range check below.
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int prefix = std::stoi(text);
    return prefix <= 32 ? std::optional(prefix) : std::nullopt;
}

}  // namespace

SenderFilter SenderFilter::FromText(const std::string& text) {
    SenderFilter filter;
    std::string spaced = text;
    for (char& c : spaced) {
        c = c == ',' || c == ';' || c == '\t' ? ' ' : c;
    }
    std::istringstream entries(spaced);
    for (std::string entry; entries >> entry;) {
        // Set before the entry is checked: a list with only bad entries accepts nobody rather than
        // everybody.
        filter.restricted = true;
        const std::size_t slash = entry.find('/');
        const std::optional<std::uint32_t> address = ParseIpv4Address(entry.substr(0, slash));
        const std::optional<int> prefix =
            slash == std::string::npos ? std::optional(32) : ParsePrefix(entry.substr(slash + 1));
        if (!address || !prefix) {
            filter.rejected.push_back(entry);
            continue;
        }
        // Prefix 16 gives 0xFFFF0000. Prefix 0 is handled apart because shifting a 32-bit value by
        // 32 is undefined.
        const std::uint32_t mask = *prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - *prefix);
        filter.networks.push_back({*address & mask, mask});
    }
    return filter;
}

bool SenderFilter::Accepts(std::uint32_t address) const {
    if (!restricted) {
        return true;
    }
    for (const Network& network : networks) {
        if ((address & network.mask) == network.address) {
            return true;
        }
    }
    return false;
}

}  // namespace quorvel
