#include "datagram/datagram_words.h"

#include <cstdint>
#include <limits>

namespace quorvel {

namespace {

// Space, or one of tab, line feed, vertical tab, form feed and carriage return (9 to 13).
bool IsWordSpace(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

const char* SkipSpace(const char* text) {
    while (IsWordSpace(*text)) {
        ++text;
    }
    return text;
}

const char* SkipWord(const char* text) {
    while (*text != '\0' && !IsWordSpace(*text)) {
        ++text;
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::size_t WordReader::NextWord() {
    const char* start = SkipSpace(rest);
    rest = SkipWord(start);
    return static_cast<std::size_t>(rest - start);
}

bool ConvertValueWord(const char* word, std::int32_t& stored) {
    const char* digits = SkipSpace(word);
    const bool negative = *digits == '-';
    if (*digits == '-' || *digits == '+') {
        ++digits;
    }
    if (!IsDigit(*digits)) {
        return false;
    }
    // Accumulate the magnitude in 64 bits and stop growing it once it is past the 32-bit range, so
    // a long run of digits neither overflows nor wraps around to a plausible current.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; IsDigit(*digits); ++digits) {
        if (magnitude <= kLimit) {
            magnitude = magnitude * 10 + (*digits - '0');
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        stored = std::numeric_limits<std::int32_t>::max();
    } else if (value < std::numeric_limits<std::int32_t>::min()) {
        stored = std::numeric_limits<std::int32_t>::min();
    } else {
        stored = static_cast<std::int32_t>(value);
    }
    return true;
}

}  // namespace quorvel
