// What the program takes from the other programs' clipboard: the text types it asks for (X
// selection targets), most faithful first, and their bytes made the platform's text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "clipboard/clipboard_export.h"

namespace win::clipboard {

inline constexpr std::array<std::string_view, 2> kWantedTextTypes{kUtf8Text, kLatin1Text};

// Text that came as type (UTF-8, or Latin-1 for STRING) in Windows-1252, characters the code page
// lacks as '?', every line ended by CR LF, cut at a zero byte.
std::string TextFromForeign(std::string_view bytes, std::string_view type);

}  // namespace win::clipboard
