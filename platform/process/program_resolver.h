// Which program a WinExec program name starts.
//
// A trailing ".EXE" is dropped. A name whose last part is a program the desktop lacks and the
// platform replaces (the replacement table: NOTEPAD) starts the first replacement found; each
// replacement, like any other bare name, is looked up beside the running program, then in the
// absolute folders of PATH. A name with a folder part is a path, relative to the working
// directory. Every part is found in any letter case; files that are not executable are passed
// over.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "win/kernel.h"

namespace win::process {

struct ProgramSearch {
    std::optional<std::filesystem::path> programFolder;
    std::vector<std::filesystem::path> pathFolders;
    std::filesystem::path workingFolder;
};

// The running program's folder, the absolute folders of PATH, the working directory.
ProgramSearch CurrentProgramSearch();

struct Replacement {
    std::string_view windowsName;                  // as the program names it, without ".EXE"
    std::span<const std::string_view> candidates;  // in the order they are tried
    bool argumentsAreFiles;  // arguments naming files are found in any letter case
};

std::span<const Replacement> Replacements();

struct ResolvedProgram {
    std::filesystem::path file;
    bool argumentsAreFiles = false;
};

struct Resolution {
    std::optional<ResolvedProgram> program;
    DWORD error = ERROR_SUCCESS;  // ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED
};

Resolution ResolveProgram(std::string_view name, const ProgramSearch& search);

}  // namespace win::process
