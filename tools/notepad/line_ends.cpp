#include "line_ends.h"

namespace notepad {

namespace {

bool IsBareLineFeed(std::string_view text, std::size_t index) {
    return text[index] == '\n' && (index == 0 || text[index - 1] != '\r');
}

}  // namespace

std::string ToEditLines(std::string_view bytes) {
    std::string lines;
    lines.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (IsBareLineFeed(bytes, index)) {
            lines += '\r';
        }
        lines += bytes[index];
    }
    return lines;
}

std::string ToUnixLines(std::string_view lines) {
    std::string bytes;
    bytes.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const bool lineEndsHere =
            lines[index] == '\r' && index + 1 < lines.size() && lines[index + 1] == '\n';
        if (!lineEndsHere) {
            bytes += lines[index];
        }
    }
    return bytes;
}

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
