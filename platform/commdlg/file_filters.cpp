/*
 * Reads and writes the zero-terminated text pairs that callers of a file dialog pass in raw
 * buffers, and splits a filter's patterns. ReadFilterList relies on the list's own terminators,
 * while the custom pair functions stay within the given size. WriteCustomPattern first lets
 * ReadCustomFilter confirm that a terminated description is there.
 */
#include "commdlg/file_filters.h"

#include <cstring>

#include "commdlg/file_path.h"

namespace win::commdlg {

std::vector<FileFilter> ReadFilterList(LPCSTR list) {
    std::vector<FileFilter> filters;
    if (list == nullptr) {
        return filters;
    }
    while (*list != '\0') {
        const std::string description = list;
        list += description.size() + 1;
        if (*list == '\0') {
            break;
        }
        std::string patterns = list;
        list += patterns.size() + 1;
        filters.push_back(FileFilter{description, std::move(patterns)});
    }
    return filters;
}

FileFilter ReadCustomFilter(LPCSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return {};
    }
    const std::size_t descriptionLength = strnlen(buffer, size);
    // A length equal to size means no terminator was found, so the pattern's start would lie
    // beyond the buffer.
    if (descriptionLength == 0 || descriptionLength >= size) {
        return {};
    }
    const char* pattern = buffer + descriptionLength + 1;
    const std::size_t room = size - descriptionLength - 1;
    return FileFilter{std::string(buffer, descriptionLength),
                      std::string(pattern, strnlen(pattern, room))};
}

void WriteCustomPattern(LPSTR buffer, DWORD size, std::string_view pattern) {
    if (ReadCustomFilter(buffer, size).description.empty()) {
        return;
    }
    const std::size_t start = std::strlen(buffer) + 1;
    // The pattern, its terminator and the empty text that ends the pair list.
    if (start + 2 > size) {
        return;
    }
    // With size 10 and the description "Own", start is 4, so at most 4 pattern bytes fit before
    // the two zeros at 8 and 9.
    const std::size_t length = std::min(pattern.size(), size - start - 2);
    std::memcpy(buffer + start, pattern.data(), length);
    buffer[start + length] = '\0';
    buffer[start + length + 1] = '\0';
}

std::vector<std::string> SplitPatterns(std::string_view patterns) {
    std::vector<std::string> split;
    while (!patterns.empty()) {
        const std::size_t end = std::min(patterns.find(';'), patterns.size());
        const std::string_view pattern = Trimmed(patterns.substr(0, end));
        if (!pattern.empty()) {
            split.emplace_back(pattern);
        }
        // The last pattern has no ';' after it, so end + 1 would pass the end of the text.
        patterns.remove_prefix(std::min(end + 1, patterns.size()));
    }
    if (split.empty()) {
        split.emplace_back("*");
    }
    return split;
}

}  // namespace win::commdlg
