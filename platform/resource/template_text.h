// The texts of the binary resource templates (dialogs, menus): zero-terminated UTF-16, read into
// Windows-1252.
#pragma once

#include <string>

#include "resource/byte_reader.h"

namespace win::resource {

// Characters the code page lacks become '?'. An unterminated text fails the reader.
std::string ReadTemplateText(ByteReader& reader);

}  // namespace win::resource
