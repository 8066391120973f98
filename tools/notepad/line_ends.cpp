/*
 * Converts text between bare line feeds and the carriage return and line feed pairs of an edit
 * field, and tells which kind a text holds. Each conversion builds a new string and leaves its
 * input alone.
 */
#include "line_ends.h"

namespace notepad {

namespace {

// A line feed at index 0 has nothing before it and counts as bare.
bool IsBareLineFeed(std::string_view text, std::size_t index) {
    return text[index] == '\n' && (index == 0 || text[index - 1] != '\r');
}

}  // namespace

// Whole runs between line feeds are copied at once: a log is megabytes long.
std::string ToEditLines(std::string_view bytes) {
    std::string lines;
    // Leaves room for one added carriage return per 16 bytes; shorter lines only cost a
    // reallocation.
    lines.reserve(bytes.size() + bytes.size() / 16);
    std::size_t from = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1)) {
        lines.append(bytes.substr(from, at - from));
        // The carriage return of an existing pair was already copied with the run before it.
        lines.append(IsBareLineFeed(bytes, at) ? "\r\n" : "\n");
        from = at + 1;
    }
    lines.append(bytes.substr(from));
    return lines;
}

// Only whole pairs shrink; a lone carriage return stays as it is.
std::string ToUnixLines(std::string_view lines) {
    std::string bytes;
    bytes.reserve(lines.size());
    std::size_t from = 0;
    for (std::size_t at = lines.find("\r\n"); at != std::string_view::npos;
         at = lines.find("\r\n", at + 2)) {
        bytes.append(lines.substr(from, at - from));
        bytes.push_back('\n');
        from = at + 2;
    }
    bytes.append(lines.substr(from));
    return bytes;
}

// False for text without line feeds and for mixed text: "a\r\nb\n" fails here, while
// HasBareLineFeed finds its second line feed.
bool HasUnixLines(std::string_view bytes) {
    return bytes.find('\n') != std::string_view::npos &&
           bytes.find("\r\n") == std::string_view::npos;
}

bool HasBareLineFeed(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1)) {
        if (IsBareLineFeed(bytes, at)) {
            return true;
        }
    }
    return false;
}

}  // namespace notepad
