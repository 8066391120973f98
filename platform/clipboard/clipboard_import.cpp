/*
 * Turns another program's text into the form a CF_TEXT block holds: cut at the first zero,
 * converted to Windows-1252 according to its type, then given Windows line ends.
 */
#include "clipboard/clipboard_import.h"

#include "text/windows1252.h"

namespace win::clipboard {

namespace {

std::string Text1252FromLatin1(std::string_view latin1) {
    std::string text;
    text.reserve(latin1.size());
    for (const char byte : latin1) {
        // A Latin-1 byte is its own Unicode code. Going through unsigned char keeps 0xE9 from
        // turning into a huge code where char is signed.
        const auto code = static_cast<char32_t>(static_cast<unsigned char>(byte));
        const std::optional<unsigned char> inCodePage = text::Byte1252Of(code);
        text.push_back(inCodePage ? static_cast<char>(*inCodePage) : '?');
    }
    return text;
}

// A bare LF gets its CR; lines already ended by CR LF stay as they are.
std::string WithWindowsLineEnds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    for (std::size_t index = 0; index < text.size(); ++index) {
        // "a\nb\r\n" becomes "a\r\nb\r\n".
        if (text[index] == '\n' && (index == 0 || text[index - 1] != '\r')) {
            lines.push_back('\r');
        }
        lines.push_back(text[index]);
    }
    return lines;
}

}  // namespace

std::string TextFromForeign(std::string_view bytes, std::string_view type) {
    // Without a zero, find returns npos and substr keeps everything.
    bytes = bytes.substr(0, bytes.find('\0'));
    const std::string text =
        type == kLatin1Text ? Text1252FromLatin1(bytes) : text::Text1252FromUtf8(bytes);
    return WithWindowsLineEnds(text);
}

}  // namespace win::clipboard
