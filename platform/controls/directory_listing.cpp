/*
 * Reads one folder and returns its matching files followed by its folders. The pattern is turned
 * into UTF-8 and split at its last slash into a folder and a name pattern; stat then decides which
 * of two lists an entry joins. Matching is done on the UTF-8 name, while the result holds the
 * Windows-1252 form.
 */
#include "controls/directory_listing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

#include "text/windows1252.h"
#include "win/user.h"

namespace win::controls {

std::vector<std::string> ListDirectory(const char* pattern, UINT attributes) {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    const std::string utf8Pattern = text::Utf8From1252(pattern != nullptr ? pattern : "*");
    const std::size_t slash = utf8Pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : utf8Pattern.substr(0, slash + 1);
    const std::string named =
        slash == std::string::npos ? utf8Pattern : utf8Pattern.substr(slash + 1);
    // "*.*" is every file, with or without a dot in its name.
    const std::string filePattern = named.empty() || named == "*.*" ? std::string(1, '*') : named;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        return {};
    }
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        // Only "." is left out here; ".." goes on and can be listed as "[..]".
        if (name == ".") {
            continue;
        }
        const std::string inside = text::Text1252FromUtf8(name, '\x01');
        if (inside.find('\x01') != std::string::npos) {
            continue;
        }
        struct stat status {};
        if (stat((folder + "/" + name).c_str(), &status) != 0) {
            continue;
        }
        // Folders are listed whatever the name pattern says; it filters files only.
        if (S_ISDIR(status.st_mode)) {
            if ((attributes & DDL_DIRECTORY) != 0) {
                folders.push_back("[" + inside + "]");
            }
        } else if ((attributes & DDL_EXCLUSIVE) == 0 &&
                   fnmatch(filePattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
            files.push_back(inside);
        }
    }
    closedir(directory);
    auto byName = [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    };
    // The lists are sorted apart, ignoring case, so that the folders stay together at the end.
    std::sort(files.begin(), files.end(), byName);
    std::sort(folders.begin(), folders.end(), byName);
    files.insert(files.end(), folders.begin(), folders.end());
    return files;
}

}  // namespace win::controls
