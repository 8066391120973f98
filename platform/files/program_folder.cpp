/*
 * Locates the running executable by reading Linux's /proc/self/exe link and derives the installed
 * folders by joining a build-time relative path to its folder. When the link cannot be read,
 * callers get nothing.
 */
#include "files/program_folder.h"

namespace win::files {

namespace {

std::optional<std::filesystem::path> BesideProgramFolder(const char* relative) {
    auto program = RunningProgramFolder();
    if (!program) {
        return std::nullopt;
    }
    // Folds ".." textually, without consulting the disk: /opt/bin joined with ../lib becomes
    // /opt/lib.
    return (*program / relative).lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> RunningProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) {
        return std::nullopt;
    }
    return program.parent_path();
}

std::optional<std::filesystem::path> InstalledLibraryFolder() {
    return BesideProgramFolder(QUORVEL_MODULES_FROM_PROGRAMS);
}

std::optional<std::filesystem::path> InstalledDataFolder() {
    return BesideProgramFolder(QUORVEL_DATA_FROM_PROGRAMS);
}

}  // namespace win::files
