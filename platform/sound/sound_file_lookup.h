// Where the sound service finds a wave file named the way the original platform's programs name
// them: relative to the working directory or the program's folder, with '\' or '/' between
// folders, and in any letter case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace win::sound {

// The working directory, then the folder of the running program.
std::vector<std::filesystem::path> SoundSearchFolders();

// The first existing regular file that name denotes, relative to each of folders in turn (an
// absolute name is looked up only as it stands). Each part of the name that does not exist as
// spelled matches the entry that differs from it only in ASCII letter case; where several do, the
// first in byte order is taken, so the choice does not depend on the directory's order.
std::optional<std::filesystem::path> FindSoundFile(std::string_view name,
                                                   std::span<const std::filesystem::path> folders);

// The whole file, or nothing when it cannot be read or is larger than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadSoundFile(const std::filesystem::path& file,
                                                       std::size_t maxBytes);

}  // namespace win::sound
