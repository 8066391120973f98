/*
 * Takes paths apart and builds them as plain text with '/' as the only separator, so a name typed
 * with '\' has to pass through PlatformName first. JoinPath resolves the pieces that Parts cuts,
 * and FolderChain calls it once per level. NameOffset is the shared cut between folder and name
 * for the wildcard, folder and extension functions.
 */
#include "commdlg/file_path.h"

#include <algorithm>

namespace win::commdlg {

namespace {

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The parts are views into path, so its text must outlive them. Empty parts are dropped: "//a/"
// gives just "a".
std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find('/'), path.size());
        if (end > 0) {
            parts.push_back(path.substr(0, end));
        }
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return parts;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string PlatformName(std::string_view typed) {
    std::string name(typed);
    std::replace(name.begin(), name.end(), '\\', '/');
    // "C:\docs" ends as "/docs" and "C:docs" as "docs".
    if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':') {
        name.erase(0, 2);
    }
    return name;
}

bool HasWildcard(std::string_view name) {
    return name.substr(NameOffset(name)).find_first_of("*?") != std::string_view::npos;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::vector<std::string_view> resolved;
    auto add = [&resolved](std::string_view path) {
        for (const std::string_view part : Parts(path)) {
            if (part == "..") {
                if (!resolved.empty()) {
                    resolved.pop_back();
                }
            } else if (part != ".") {
                resolved.push_back(part);
            }
        }
    };
    // A name that starts at the root replaces the folder; otherwise "/a/b" with "../c" gives
    // "/a/c".
    if (name.empty() || name.front() != '/') {
        add(folder);
    }
    add(name);
    std::string path;
    for (const std::string_view part : resolved) {
        path += '/';
        path += part;
    }
    return path.empty() ? std::string(1, '/') : path;
}

std::vector<std::string> FolderChain(std::string_view folder) {
    std::vector<std::string> chain{"/"};
    for (const std::string_view part : Parts(folder)) {
        chain.push_back(JoinPath(chain.back(), part));
    }
    return chain;
}

std::size_t NameOffset(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string FolderOf(std::string_view path) {
    const std::size_t offset = NameOffset(path);
    // For "/a" the offset is 1, and cutting the slash would leave nothing; for "/a/b" it is 3,
    // which gives "/a".
    return offset <= 1 ? std::string(1, '/') : std::string(path.substr(0, offset - 1));
}

std::size_t ExtensionOffset(std::string_view path) {
    const std::size_t start = NameOffset(path);
    const std::size_t dot = path.rfind('.');
    // In "/a.b/c" the last dot belongs to a folder: it is at 2, before the name's start at 5.
    if (dot == std::string_view::npos || dot <= start) {
        return path.size();
    }
    return dot + 1 == path.size() ? 0 : dot + 1;
}

}  // namespace win::commdlg
