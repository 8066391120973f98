/*
 * Cuts a text to a buffer's room and ends it with a zero.
 */
#include "strings/bounded_copy.h"

#include <algorithm>
#include <cstring>

namespace win::strings {

std::size_t CopyBounded(std::string_view text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // One byte stays for the zero: size 4 takes "abc" of "abcdef".
    const std::size_t copied = std::min(text.size(), size - 1);
    if (copied > 0) {
        std::memmove(buffer, text.data(), copied);
    }
    buffer[copied] = '\0';
    return copied;
}

}  // namespace win::strings
