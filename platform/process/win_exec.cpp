// WinExec: a command line started as one program with its arguments, detached.
#include <cerrno>

#include "files/file_name_lookup.h"
#include "process/command_line.h"
#include "process/detached_launch.h"
#include "process/program_resolver.h"
#include "text/windows1252.h"
#include "win/kernel.h"

namespace win {

namespace {

// What the platform returns for a program that started: any value above 31.
constexpr UINT kStarted = 33;

UINT ErrorOfErrno(int error) {
    switch (error) {
        case ENOEXEC:
        case ELIBBAD:
        case EINVAL:
            return ERROR_BAD_FORMAT;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        default:
            return 0;  // out of resources
    }
}

// An argument that names an existing file in another letter case becomes that file's name.
std::string ProgramArgument(const std::string& argument, bool isFile,
                            const std::filesystem::path& workingFolder) {
    if (isFile) {
        if (const auto file = files::FindFile(argument, std::span(&workingFolder, 1))) {
            return file->string();
        }
    }
    return text::Utf8From1252(argument);
}

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT /*show*/) {
    const std::vector<std::string> words =
        process::SplitCommandLine(commandLine != nullptr ? commandLine : "");
    if (words.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    const process::ProgramSearch search = process::CurrentProgramSearch();
    const process::Resolution resolution = process::ResolveProgram(words.front(), search);
    if (!resolution.program) {
        return resolution.error;
    }
    const process::ResolvedProgram& program = *resolution.program;
    std::vector<std::string> arguments{program.file.filename().string()};
    for (std::size_t i = 1; i < words.size(); ++i) {
        arguments.push_back(
            ProgramArgument(words[i], program.argumentsAreFiles, search.workingFolder));
    }
    const int error = process::StartDetached(program.file, arguments);
    return error == 0 ? kStarted : ErrorOfErrno(error);
}

}  // namespace win
