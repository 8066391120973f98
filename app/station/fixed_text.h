// The monitor keeps its texts in fixed fields, zero-terminated. Every copy into one goes through
// here, and on to the platform's bounded copy, so that nothing is ever written past a field's end.
#pragma once

#include <cstddef>
#include <cstring>

#include "win/kernel.h"

namespace quorvel {

// Copies at most length characters of source into field, truncating to what the field holds.
template <std::size_t Size>
void CopyText(char (&field)[Size], const char* source, std::size_t length) {
    static_assert(Size > 0 && Size <= 0x7FFFFFFF);
    const std::size_t kept = length < Size - 1 ? length : Size - 1;
    win::lstrcpynA(field, source, static_cast<int>(kept + 1));
}

template <std::size_t Size>
void CopyText(char (&field)[Size], const char* source) {
    CopyText(field, source, std::strlen(source));
}

// Appends source to the text in field, truncating to what the field holds.
template <std::size_t Size>
void AppendText(char (&field)[Size], const char* source) {
    const std::size_t used = std::strlen(field);
    win::lstrcpynA(field + used, source, static_cast<int>(Size - used));
}

}  // namespace quorvel
