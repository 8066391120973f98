// Letter case of Windows-1252 texts: the platform compares file names, profile sections and keys
// and texts "ignoring case" the way its code page does, so À matches à and Š matches š, not only
// the ASCII letters.
#pragma once

#include <string_view>

namespace win::strings {

char LowerCase1252(char c);
char UpperCase1252(char c);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Negative, zero or positive as a sorts before, with or after b when case is ignored.
int CompareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace win::strings
