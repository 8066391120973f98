// The monitor keeps its texts in fixed fields, zero-terminated. Every copy into one goes through
// here, so that nothing is ever written past a field's end.
#pragma once

#include <cstddef>
#include <cstring>

namespace quorvel {

// Copies the length characters at source, none of them a terminator, into field, truncating to
// what the field holds.
template <std::size_t Size>
void CopyChars(char (&field)[Size], const char* source, std::size_t length) {
    static_assert(Size > 0);
    const std::size_t kept = length < Size - 1 ? length : Size - 1;
    std::memmove(field, source, kept);
    field[kept] = '\0';
}

// Copies at most length characters of source, and none from its terminator on, into field,
// truncating to what the field holds.
template <std::size_t Size>
void CopyText(char (&field)[Size], const char* source, std::size_t length) {
    CopyChars(field, source, strnlen(source, length < Size - 1 ? length : Size - 1));
}

template <std::size_t Size>
void CopyText(char (&field)[Size], const char* source) {
    CopyText(field, source, Size - 1);
}

// Appends source to the text in field, truncating to what the field holds.
template <std::size_t Size>
void AppendText(char (&field)[Size], const char* source) {
    const std::size_t used = strnlen(field, Size - 1);
    const std::size_t kept = strnlen(source, Size - 1 - used);
    std::memmove(field + used, source, kept);
    field[used + kept] = '\0';
}

}  // namespace quorvel
