/*
 * Turns the file names a program gives, in Windows-1252 with either slash and in whatever letter
 * case, into paths on a file system that tells cases apart. A name is split into parts, and each
 * part is looked up in the folder reached so far, an exact match first. FindFile demands an
 * existing regular file and tries the given folders in order. PathForName demands only the folder
 * part, so it also serves names still to be created.
 */
#include "files/file_name_lookup.h"

#include <algorithm>
#include <string>

#include "files/program_folder.h"
#include "strings/letter_case.h"
#include "text/windows1252.h"

namespace win::files {

namespace {

namespace fs = std::filesystem;

// The Windows-1252 form of an entry's UTF-8 name; nothing when the code page cannot spell it,
// since no name a program gives can then match it.
std::optional<std::string> NameIn1252(const std::string& utf8) {
    std::string name = text::Text1252FromUtf8(utf8);
    // Converting back and comparing shows whether a character was lost or replaced on the way to
    // the code page.
    if (text::Utf8From1252(name) != utf8) {
        return std::nullopt;
    }
    return name;
}

// The entry of folder named part, exactly or else in another letter case.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view part) {
    std::error_code error;
    const fs::path exact = folder / text::Utf8From1252(part);
    if (fs::exists(exact, error)) {
        return exact;
    }
    std::optional<std::string> match;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        const auto name = NameIn1252(entry);
        // Directory order is arbitrary, so of several candidates the lowest in byte order wins:
        // for readme.txt, README.TXT beats Readme.txt.
        if (name && strings::EqualIgnoringCase(*name, part) && (!match || entry < *match)) {
            match = entry;
        }
    }
    if (!match) {
        return std::nullopt;
    }
    return folder / *match;
}

std::vector<std::string_view> NameParts(std::string_view name) {
    std::vector<std::string_view> parts;
    while (!name.empty()) {
        const std::size_t end = std::min(name.find_first_of("/\\"), name.size());
        if (end > 0) {
            parts.push_back(name.substr(0, end));
        }
        // After the last part, end equals the size and end + 1 would exceed the view. Doubled
        // separators give end 0 and add no part.
        name.remove_prefix(std::min(end + 1, name.size()));
    }
    return parts;
}

bool IsAbsolute(std::string_view name) {
    return !name.empty() && (name.front() == '/' || name.front() == '\\');
}

std::optional<fs::path> FindFolder(const fs::path& folder,
                                   std::span<const std::string_view> parts) {
    // With no parts, folder itself is the answer, unchecked.
    fs::path found = folder;
    for (const std::string_view part : parts) {
        auto entry = FindEntry(found, part);
        std::error_code error;
        if (!entry || !fs::is_directory(*entry, error)) {
            return std::nullopt;
        }
        found = std::move(*entry);
    }
    return found;
}

std::optional<fs::path> FindIn(const fs::path& folder, std::span<const std::string_view> parts) {
    // Needs at least one part, which FindFile makes sure of; size() - 1 would wrap around on none.
    const auto parent = FindFolder(folder, parts.first(parts.size() - 1));
    if (!parent) {
        return std::nullopt;
    }
    auto found = FindEntry(*parent, parts.back());
    std::error_code error;
    if (!found || !fs::is_regular_file(*found, error)) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

std::vector<fs::path> DefaultSearchFolders() {
    // The order is the priority FindFile gives them; a folder that cannot be determined is left
    // out.
    std::vector<fs::path> folders;
    std::error_code error;
    fs::path working = fs::current_path(error);
    if (!error) {
        folders.push_back(std::move(working));
    }
    if (auto program = RunningProgramFolder()) {
        folders.push_back(std::move(*program));
    }
    if (auto installed = InstalledDataFolder()) {
        folders.push_back(std::move(*installed));
    }
    return folders;
}

std::optional<fs::path> FindFile(std::string_view name, std::span<const fs::path> folders) {
    const std::vector<std::string_view> parts = NameParts(name);
    if (parts.empty()) {
        return std::nullopt;
    }
    if (IsAbsolute(name)) {
        return FindIn("/", parts);
    }
    for (const fs::path& folder : folders) {
        if (auto found = FindIn(folder, parts)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> PathForName(std::string_view name, const fs::path& folder) {
    const std::vector<std::string_view> parts = NameParts(name);
    if (parts.empty()) {
        return std::nullopt;
    }
    const auto parent = FindFolder(IsAbsolute(name) ? fs::path("/") : folder,
                                   std::span(parts).first(parts.size() - 1));
    if (!parent) {
        return std::nullopt;
    }
    // Returning the entry as it is spelled on disk makes creating save.dat reuse an existing
    // SAVE.DAT rather than add a second file.
    if (auto existing = FindEntry(*parent, parts.back())) {
        return existing;
    }
    return *parent / text::Utf8From1252(parts.back());
}

}  // namespace win::files
