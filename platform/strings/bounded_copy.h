// The one way texts are copied into a caller's buffer of a given size: cut to fit, always ended
// by a zero, never written past the end. The window texts, the edit control's text, the profile
// calls, lstrcpynA and the font face names all copy through it.
#pragma once

#include <cstddef>
#include <string_view>

namespace win::strings {

// The text, cut to size - 1 characters, and a zero; returns the characters copied. Nothing is
// written when buffer is null or size 0. The text may lie inside the buffer.
std::size_t CopyBounded(std::string_view text, char* buffer, std::size_t size);

}  // namespace win::strings
