// Reading and writing the extra bytes of a window or a class as words of a given width.
#pragma once

#include <cstring>
#include <vector>

#include "win/base.h"

namespace win::window {

// Whether a word of width bytes at offset lies within the bytes.
inline bool FitsExtra(const std::vector<BYTE>& bytes, int offset, std::size_t width) {
    return offset >= 0 && static_cast<std::size_t>(offset) + width <= bytes.size();
}

template <typename Word>
bool ReadExtra(const std::vector<BYTE>& bytes, int offset, Word& value) {
    if (!FitsExtra(bytes, offset, sizeof(Word))) {
        return false;
    }
    std::memcpy(&value, bytes.data() + offset, sizeof(Word));
    return true;
}

// Stores value and hands back what was there.
template <typename Word>
bool ExchangeExtra(std::vector<BYTE>& bytes, int offset, Word value, Word& previous) {
    if (!ReadExtra(bytes, offset, previous)) {
        return false;
    }
    std::memcpy(bytes.data() + offset, &value, sizeof(Word));
    return true;
}

}  // namespace win::window
