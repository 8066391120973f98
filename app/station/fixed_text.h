// The monitor keeps its texts in fixed fields, zero-terminated. Every copy into one goes through
// here, so that nothing is ever written past a field's end.
#pragma once

#include <cstddef>
#include <cstring>

namespace quorvel {

// Copies at most length characters of source into field, truncating to what the field holds.
template <std::size_t Size>
void CopyText(char (&field)[Size], const char* source, std::size_t length) {
    static_assert(Size > 0);
    const std::size_t kept = length < Size - 1 ? length : Size - 1;
    std::memcpy(field, source, kept);
    field[kept] = '\0';
}

template <std::size_t Size>
void CopyText(char (&field)[Size], const char* source) {
    CopyText(field, source, std::strlen(source));
}

// Appends source to the text in field, truncating to what the field holds.
template <std::size_t Size>
void AppendText(char (&field)[Size], const char* source) {
    const std::size_t used = std::strlen(field);
    const std::size_t room = Size - 1 - used;
    const std::size_t length = std::strlen(source);
    const std::size_t kept = length < room ? length : room;
    std::memcpy(field + used, source, kept);
    field[used + kept] = '\0';
}

}  // namespace quorvel
