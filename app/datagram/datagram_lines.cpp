#include "datagram/datagram_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "station/fixed_text.h"

namespace quorvel {

std::size_t ReadLine(const char* source, char (&line)[kLineSize]) {
    const std::size_t length = static_cast<std::size_t>(strchrnul(source, '\n') - source);
    CopyChars(line, source, length);
    return length;
}

namespace {

// The bytes of the block that are line feeds, as their top bits.
std::uint64_t LineFeedsIn(std::uint64_t block) {
    constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t zeroWhereFeed = block ^ kLineFeeds;
    return ~(((zeroWhereFeed & kLowBits) + kLowBits) | zeroWhereFeed | kLowBits);
}

}  // namespace

// Eight bytes at a time: a datagram has hundreds of bytes and a line feed every few dozen. The
// search stops after the block that ends the line asked for and goes on from there when a later
// one is.
void DatagramLines::FindLinesUpTo(int index) const {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr std::size_t kBlock = sizeof(std::uint64_t);
    if (total == kUnknown) {
        total = std::strlen(text);
    }
    const auto endLineAt = [&](std::size_t end) {
        start[found] = text + lineStart;
        length[found] = end - lineStart;
        ++found;
        lineStart = end + 1;
    };
    for (; scanAt + kBlock <= total && found <= index; scanAt += kBlock) {
        std::uint64_t block;
        std::memcpy(&block, text + scanAt, kBlock);
        for (std::uint64_t feeds = LineFeedsIn(block); feeds != 0 && found < kDatagramMaxLines;
             feeds &= feeds - 1) {
            endLineAt(scanAt + static_cast<std::size_t>(std::countr_zero(feeds)) / 8);
        }
    }
    for (; scanAt < total && found <= index; ++scanAt) {
        if (text[scanAt] == '\n') {
            endLineAt(scanAt);
        }
    }
    // The last line runs to the end of the text; the lines after it are empty.
    for (; found <= index; ++found) {
        start[found] = text + std::min(lineStart, total);
        length[found] = lineStart < total ? total - lineStart : 0;
        lineStart = total;
    }
}

const char (&DatagramLines::Line(int index) const)[kLineSize] {
    const std::uint32_t bit = std::uint32_t{1} << index;
    if ((copied & bit) == 0) {
        FindLinesUpTo(index);
        CopyChars(lines[index], start[index], length[index]);
        copied |= bit;
    }
    return lines[index];
}

char DatagramLines::Kind() const {
    // The first byte of the text is that of line 0, or a line feed that leaves line 0 empty.
    const char first = text[0];
    return first == 'A' || first == 'T' || first == 'D' ? first : '\0';
}

}  // namespace quorvel
