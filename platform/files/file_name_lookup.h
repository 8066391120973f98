// Where the platform finds a file named the way the original platform's programs name files:
// relative to a folder, with '\' or '/' between folders, in any letter case, the name in
// Windows-1252 (on disk names are UTF-8). Every service that opens a file by such a name (sound,
// files, programs, libraries) goes through here, so all of them find the same file.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace win::files {

// The working directory, then the folder of the running program, then the installed program's
// folder of files (share/quorvel beside its bin).
std::vector<std::filesystem::path> DefaultSearchFolders();

// The first existing regular file that name denotes, relative to each of folders in turn (an
// absolute name is looked up only as it stands). Each part of the name that does not exist as
// spelled matches the entry that differs from it only in letter case; where several do, the first
// in byte order is taken, so the choice does not depend on the directory's order.
std::optional<std::filesystem::path> FindFile(std::string_view name,
                                              std::span<const std::filesystem::path> folders);

// Where a file of that name relative to folder is, or is to be made: its folders as they exist
// (in any letter case), its last part as an existing entry in any letter case or else as
// spelled. Nothing when a folder on the way is missing or the name has no last part.
std::optional<std::filesystem::path> PathForName(std::string_view name,
                                                 const std::filesystem::path& folder);

}  // namespace win::files
