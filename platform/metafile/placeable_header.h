// The placeable header (22 bytes) that many metafile files carry before the standard header: a
// key, the picture's bounds in its logical units, how many of them make an inch, and a checksum
// (the exclusive or of the first ten words).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win/base.h"

namespace win::metafile {

std::vector<std::uint8_t> PlaceableHeader(const RECT& bounds, std::uint16_t unitsPerInch);

// The bytes after a placeable header when they start with one, else all of them.
std::span<const std::uint8_t> WithoutPlaceableHeader(std::span<const std::uint8_t> bytes);

}  // namespace win::metafile
