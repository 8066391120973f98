#include "process/program_resolver.h"

#include <unistd.h>

#include <cstdlib>

#include "files/file_name_lookup.h"
#include "files/program_folder.h"
#include "strings/letter_case.h"

namespace win::process {

namespace {

namespace fs = std::filesystem;

// The text editor the statistics window opens the message log with: ours when it ships beside
// the program, else the desktop's choice for the file, else a graphical editor. Terminal editors
// ($VISUAL, $EDITOR) are no choice: the program has no terminal to show them in.
constexpr std::string_view kTextEditors[] = {"quorvel-notepad", "xdg-open", "gedit", "mousepad"};

constexpr Replacement kReplacements[] = {
    {"notepad", kTextEditors, true},
};

std::string_view WithoutExe(std::string_view name) {
    constexpr std::string_view kExe = ".exe";
    if (name.size() > kExe.size() &&
        strings::EqualIgnoringCase(name.substr(name.size() - kExe.size()), kExe)) {
        name.remove_suffix(kExe.size());
    }
    return name;
}

std::string_view LastPart(std::string_view name) {
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

bool IsExecutable(const fs::path& file) {
    return access(file.c_str(), X_OK) == 0;
}

Resolution InFolder(std::string_view name, const fs::path& folder) {
    const auto file = files::FindFile(name, std::span(&folder, 1));
    if (!file) {
        return {std::nullopt, ERROR_FILE_NOT_FOUND};
    }
    if (!IsExecutable(*file)) {
        return {std::nullopt, ERROR_ACCESS_DENIED};
    }
    return {ResolvedProgram{*file, false}, ERROR_SUCCESS};
}

// Beside the program, then on PATH; a file found but not executable is passed over, and is the
// error when nothing else is found.
Resolution BareName(std::string_view name, const ProgramSearch& search) {
    std::vector<fs::path> folders;
    if (search.programFolder) {
        folders.push_back(*search.programFolder);
    }
    folders.insert(folders.end(), search.pathFolders.begin(), search.pathFolders.end());
    Resolution result{std::nullopt, ERROR_FILE_NOT_FOUND};
    for (const fs::path& folder : folders) {
        Resolution found = InFolder(name, folder);
        if (found.program) {
            return found;
        }
        if (found.error == ERROR_ACCESS_DENIED) {
            result.error = found.error;
        }
    }
    return result;
}

const Replacement* ReplacementFor(std::string_view name) {
    for (const Replacement& replacement : kReplacements) {
        if (strings::EqualIgnoringCase(name, replacement.windowsName)) {
            return &replacement;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const Replacement> Replacements() {
    return kReplacements;
}

ProgramSearch CurrentProgramSearch() {
    ProgramSearch search;
    search.programFolder = files::RunningProgramFolder();
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Empty and relative entries would run programs from wherever the monitor happens to be.
        if (!folder.empty() && folder.front() == '/') {
            search.pathFolders.emplace_back(folder);
        }
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
    std::error_code ignored;
    search.workingFolder = fs::current_path(ignored);
    return search;
}

Resolution ResolveProgram(std::string_view name, const ProgramSearch& search) {
    const std::string_view program = WithoutExe(name);
    if (LastPart(program).empty()) {
        return {std::nullopt, ERROR_FILE_NOT_FOUND};
    }
    if (const Replacement* replacement = ReplacementFor(LastPart(program))) {
        for (const std::string_view candidate : replacement->candidates) {
            Resolution found = BareName(candidate, search);
            if (found.program) {
                found.program->argumentsAreFiles = replacement->argumentsAreFiles;
                return found;
            }
        }
        return {std::nullopt, ERROR_FILE_NOT_FOUND};
    }
    if (program.find_first_of("/\\") == std::string_view::npos) {
        return BareName(program, search);
    }
    Resolution found = InFolder(program, search.workingFolder);
    if (!found.program && found.error == ERROR_FILE_NOT_FOUND &&
        !files::PathForName(program, search.workingFolder)) {
        found.error = ERROR_PATH_NOT_FOUND;
    }
    return found;
}

}  // namespace win::process
