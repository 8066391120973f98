#include "datagram/datagram_lines.h"

#include <cstring>

#include "station/fixed_text.h"

namespace quorvel {

namespace {

// The line at source, of the remaining characters of the text.
std::size_t ReadLine(const char* source, std::size_t remaining, char (&line)[kLineSize]) {
    const void* end = std::memchr(source, '\n', remaining);
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - source)
                       : remaining;
    CopyText(line, source, length);
    return length;
}

}  // namespace

std::size_t ReadLine(const char* source, char (&line)[kLineSize]) {
    return ReadLine(source, std::strlen(source), line);
}

DatagramLines::DatagramLines(const char* text) {
    const std::size_t total = std::strlen(text);
    std::size_t position = 0;
    int count = 0;
    while (count < kDatagramMaxLines) {
        position += ReadLine(text + position, total - position, lines[count++]) + 1;
        if (position >= total) {
            break;
        }
    }
    for (; count < kDatagramMaxLines; ++count) {
        lines[count][0] = '\0';
    }
}

char DatagramLines::Kind() const {
    const char first = lines[0][0];
    return first == 'A' || first == 'T' || first == 'D' ? first : '\0';
}

}  // namespace quorvel
