/*
 * Builds the placeable header that goes in front of a standard metafile, and strips it from bytes
 * that start with one. Both functions treat the fields as little-endian and recognise the header
 * by the same key.
 */
#include "metafile/placeable_header.h"

#include "metafile/record_writer.h"
#include "metafile/wmf_format.h"

namespace win::metafile {

std::vector<std::uint8_t> PlaceableHeader(const RECT& bounds, std::uint16_t unitsPerInch) {
    // Ten words, with the 32-bit key split low half first. Bounds outside the 16-bit range are
    // clamped.
    const std::uint16_t words[] = {static_cast<std::uint16_t>(kPlaceableKey & 0xFFFF),
                                   static_cast<std::uint16_t>(kPlaceableKey >> 16),
                                   0,
                                   Clamped16(bounds.left),
                                   Clamped16(bounds.top),
                                   Clamped16(bounds.right),
                                   Clamped16(bounds.bottom),
                                   unitsPerInch,
                                   0,
                                   0};
    std::vector<std::uint8_t> bytes;
    std::uint16_t checksum = 0;
    for (const std::uint16_t word : words) {
        // The exclusive or runs over the words as they are written, so it covers exactly these
        // ten; with the checksum word that makes 11 x 2 = 22 bytes.
        checksum ^= word;
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    bytes.push_back(static_cast<std::uint8_t>(checksum & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(checksum >> 8));
    return bytes;
}

std::span<const std::uint8_t> WithoutPlaceableHeader(std::span<const std::uint8_t> bytes) {
    // Too short to hold the header, so the input comes back whole and the key bytes below can be
    // read.
    if (bytes.size() < kPlaceableBytes) {
        return bytes;
    }
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        key |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return key == kPlaceableKey ? bytes.subspan(kPlaceableBytes) : bytes;
}

}  // namespace win::metafile
