/*
 * Turns a library name into the path of a shared object: the file name is first rewritten to the
 * form our libraries have on disk, then files::FindFile looks for it. A bare name is searched in
 * the caller's folders, in the order given, which for LibraryFolders puts the program's own folder
 * first. A name with a folder part ignores that list and starts from the working directory.
 */
#include "loader/library_file.h"

#include <cstdlib>

#include "files/file_name_lookup.h"
#include "files/program_folder.h"
#include "strings/letter_case.h"

namespace win::loader {

namespace {

namespace fs = std::filesystem;

std::size_t LastSeparator(std::string_view name) {
    return name.find_last_of("/\\");
}

// The file name in Windows-1252, as the file lookup takes names.
std::string FileNameIn1252(std::string_view name) {
    const std::size_t separator = LastSeparator(name);
    std::string file(separator == std::string_view::npos ? name : name.substr(separator + 1));
    if (file.find('.') == std::string::npos) {
        file += ".dll";
    } else if (file.back() == '.') {
        // A dot was found above, so the string is not empty and back() is valid. "LIB\PDF." is cut
        // to "PDF.", loses its dot here and ends as "pdf.so".
        file.pop_back();
    }
    for (char& c : file) {
        c = strings::LowerCase1252(c);
    }
    return file + ".so";
}

}  // namespace

std::vector<fs::path> LibraryFolders() {
    std::vector<fs::path> folders;
    if (auto program = files::RunningProgramFolder()) {
        folders.push_back(std::move(*program));
    }
    if (auto installed = files::InstalledLibraryFolder()) {
        folders.push_back(std::move(*installed));
    }
    const char* variable = std::getenv("LD_LIBRARY_PATH");
    std::string_view rest = variable != nullptr ? variable : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Relative and empty entries are dropped, so "/a::b:/c" yields only "/a" and "/c".
        if (!folder.empty() && folder.front() == '/') {
            folders.emplace_back(folder);
        }
        // The last entry has no colon after it; removing all that is left is what ends the loop.
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
    return folders;
}

std::optional<fs::path> FindLibrary(std::string_view name, std::span<const fs::path> folders) {
    const std::string file = FileNameIn1252(name);
    const std::size_t separator = LastSeparator(name);
    if (separator == std::string_view::npos) {
        return files::FindFile(file, folders);
    }
    // The error_code form keeps a working directory that cannot be read from throwing.
    std::error_code ignored;
    const fs::path working = fs::current_path(ignored);
    // Only the file name is rewritten; the folder part keeps its spelling and its separator:
    // "Lib\PDF.DRV" is looked up as "Lib\pdf.drv.so".
    return files::FindFile(std::string(name.substr(0, separator + 1)) + file,
                           std::span(&working, 1));
}

}  // namespace win::loader
