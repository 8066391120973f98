// The folder of the running program: where the platform looks for the files, programs and
// libraries that ship beside it.
#pragma once

#include <filesystem>
#include <optional>

namespace win::files {

std::optional<std::filesystem::path> RunningProgramFolder();

}  // namespace win::files
