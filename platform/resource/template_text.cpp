/*
 * Reads one UTF-16 unit at a time, appending a byte for each, until a zero unit or a failed read.
 */
#include "resource/template_text.h"

#include "text/windows1252.h"

namespace win::resource {

std::string ReadTemplateText(ByteReader& reader) {
    std::string text;
    while (reader.Ok()) {
        const char16_t unit = reader.U16();
        if (unit == 0 || !reader.Ok()) {
            break;
        }
        text.push_back(static_cast<char>(text::Byte1252Of(unit).value_or('?')));
    }
    return text;
}

}  // namespace win::resource
