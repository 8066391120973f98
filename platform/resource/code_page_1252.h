// The Windows-1252 code page, in which every text inside the platform is held, against the
// UTF-16 units that resource data store texts in.
#pragma once

#include <optional>

namespace win::resource {

// The UTF-16 unit of a Windows-1252 byte. The five bytes the code page leaves undefined map to
// the C1 control of the same value, as the platform's own conversion does.
char16_t UnicodeOf1252(unsigned char byte);

// The Windows-1252 byte of a UTF-16 unit, or nothing when the code page has no such character.
std::optional<unsigned char> Byte1252Of(char16_t unit);

// Whether the code page defines the byte (all but 0x81, 0x8D, 0x8F, 0x90 and 0x9D).
bool IsDefinedIn1252(unsigned char byte);

}  // namespace win::resource
