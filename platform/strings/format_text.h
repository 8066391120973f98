// The platform's text formatting (wsprintfA and its family), bounded by the caller's room.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace win::strings {

// The largest output of wsprintfA and wvsprintfA, the terminating zero included.
constexpr std::size_t kFormatLimit = 1024;

// Formats into buffer, storing at most size bytes with the terminating zero (nothing when size
// is 0), and returns the number of characters stored without it.
int FormatText(char* buffer, std::size_t size, const char* format, va_list arguments);

}  // namespace win::strings
