// Reading a whole file that the platform interprets (a wave sound, the profile) with a bound on
// its size, so that a huge or endless file cannot exhaust memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace win::files {

// The whole file, or nothing when it cannot be read, is no regular file or is larger than
// maxBytes.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes);

}  // namespace win::files
