/*
 * Answers the file dialog's questions about the disk, turning Windows-1252 paths into UTF-8 for
 * system calls and names from the disk back again. Both listings go through ListDirectory with a
 * folder and pattern joined into one path, then drop hidden names and sort. The create trial and
 * the change of directory use a path exactly as spelled, so they need one that LookUpEntry has
 * already matched to the disk.
 */
#include "commdlg/disk_entries.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "commdlg/file_path.h"
#include "controls/directory_listing.h"
#include "files/file_name_lookup.h"
#include "text/windows1252.h"
#include "win/user.h"

namespace win::commdlg {

namespace {

namespace fs = std::filesystem;

std::string PatternIn(const std::string& folder, const std::string& pattern) {
    return folder == "/" ? "/" + pattern : folder + "/" + pattern;
}

bool Hidden(const std::string& name) {
    return name.empty() || name.front() == '.';
}

void SortByName(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
}

}  // namespace

DiskEntry LookUpEntry(const std::string& path) {
    if (path == "/") {
        return DiskEntry{EntryKind::Folder, path};
    }
    const auto found = files::PathForName(path, "/");
    if (!found) {
        return DiskEntry{EntryKind::NoFolder, path};
    }
    // The folders come from the disk, so they have a Windows-1252 form; the last part is either
    // an entry matched by its Windows-1252 name or the name as given.
    DiskEntry entry{EntryKind::Missing, text::Text1252FromUtf8(found->string())};
    std::error_code error;
    // With an error_code a path that is not there is reported through the status instead of
    // thrown, and kind then stays Missing.
    const fs::file_status status = fs::status(*found, error);
    if (fs::is_directory(status)) {
        entry.kind = EntryKind::Folder;
    } else if (fs::exists(status)) {
        entry.kind = EntryKind::File;
    }
    return entry;
}

std::vector<std::string> ListFiles(const std::string& folder,
                                   const std::vector<std::string>& patterns) {
    std::vector<std::string> names;
    for (const std::string& pattern : patterns) {
        for (std::string& name :
             controls::ListDirectory(PatternIn(folder, pattern).c_str(), DDL_READWRITE)) {
            if (!Hidden(name)) {
                names.push_back(std::move(name));
            }
        }
    }
    SortByName(names);
    // A file that matches both "*.c" and "a*.*" was added twice. unique drops neighbours only, so
    // the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    // The listing writes folders as "[name]".
    for (const std::string& entry :
         controls::ListDirectory(PatternIn(folder, "*").c_str(), DDL_DIRECTORY | DDL_EXCLUSIVE)) {
        // Takes off the brackets: "[src]" has 5 characters, so substr(1, 3) gives "src".
        std::string name = entry.substr(1, entry.size() - 2);
        if (!Hidden(name)) {
            names.push_back(std::move(name));
        }
    }
    SortByName(names);
    return names;
}

CreateResult TryCreating(const std::string& path) {
    const std::string onDisk = text::Utf8From1252(path);
    // O_EXCL makes open fail when the name is taken, so an existing file never reaches the unlink
    // below.
    const int file = open(onDisk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) {
        return errno == ENOENT || errno == ENOTDIR ? CreateResult::NoFolder : CreateResult::Refused;
    }
    close(file);
    unlink(onDisk.c_str());
    return CreateResult::Created;
}

std::string WorkingFolder() {
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (error) {
        return "/";
    }
    const std::string utf8 = working.string();
    const std::string inside = text::Text1252FromUtf8(utf8);
    // A folder name with characters outside the code page does not survive the round trip, and its
    // converted path would not lead back to it.
    return text::Utf8From1252(inside) == utf8 ? JoinPath("/", inside) : std::string("/");
}

bool SetWorkingFolder(const std::string& folder) {
    return chdir(text::Utf8From1252(folder).c_str()) == 0;
}

}  // namespace win::commdlg
