// Windows-1252, the platform's text encoding, as it leaves for the font engine.
#pragma once

#include <cstddef>
#include <string>

namespace win::gdi {

// The Unicode code point of a Windows-1252 byte; the five bytes that code nothing map to U+FFFD.
char32_t CodePointOf1252(unsigned char byte);

// Appends the UTF-8 form of a Windows-1252 text.
void Append1252AsUtf8(const char* text, std::size_t length, std::string& utf8);

}  // namespace win::gdi
