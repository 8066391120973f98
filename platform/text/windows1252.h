// Windows-1252, the encoding of every text inside the platform, against Unicode, where texts
// leave for the font engine, the X server, file names, PDF and the terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win::text {

// The code point of a byte. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control of the same value, as the platform's own conversion does.
char32_t UnicodeOf1252(unsigned char byte);

// The byte of a code point, or nothing when the code page has no such character.
std::optional<unsigned char> Byte1252Of(char32_t codePoint);

bool IsDefinedIn1252(unsigned char byte);

// Appends the UTF-8 form of a Windows-1252 text.
void Append1252AsUtf8(std::string_view text, std::string& utf8);
std::string Utf8From1252(std::string_view text);

// The Windows-1252 form of a UTF-8 text; characters the code page lacks, and malformed bytes,
// become replacement.
std::string Text1252FromUtf8(std::string_view utf8, char replacement = '?');

}  // namespace win::text
