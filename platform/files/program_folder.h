// The folder of the running program: where the platform looks for the files, programs and
// libraries that ship beside it. An installed program keeps them in folders of their own beside
// its folder (bin/../lib/quorvel for the libraries, bin/../share/quorvel for the files), named
// relative to it so that the installed tree may live under any prefix.
#pragma once

#include <filesystem>
#include <optional>

namespace win::files {

std::optional<std::filesystem::path> RunningProgramFolder();

// Where the installed program's libraries are, and where its files are: whether or not the
// folder exists.
std::optional<std::filesystem::path> InstalledLibraryFolder();
std::optional<std::filesystem::path> InstalledDataFolder();

}  // namespace win::files
