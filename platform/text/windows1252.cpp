/*
 * Converts texts between Windows-1252 and UTF-8 by way of Unicode code points. Outwards, each byte
 * is mapped by UnicodeOf1252 and encoded; inwards, NextCodePoint decodes one sequence at a time
 * and Byte1252Of looks for its byte using that same mapping. Input that cannot be decoded or has
 * no byte becomes the replacement character, so the conversion goes on to the end.
 */
#include "text/windows1252.h"

namespace win::text {

namespace {

// 0x80 to 0x9F, where the code page differs from Latin-1; 0 marks the undefined bytes.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(char32_t codePoint, std::string& utf8) {
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Three bytes are enough, as the code page's characters all lie below 0x10000.
        utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[position], advancing position; nothing for a malformed one.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte tells how many bytes follow. Stray continuation bytes, 0xC0, 0xC1 and those
    // from 0xF8 up cannot start a sequence.
    const int continuation = lead >= 0xF0 && lead < 0xF8   ? 3
                             : lead >= 0xE0 && lead < 0xF0 ? 2
                             : lead >= 0xC2 && lead < 0xE0 ? 1
                                                           : -1;
    if (continuation < 0) {
        return std::nullopt;
    }
    // Keeps the lead's payload bits: 5, 4 or 3 for one, two or three following bytes. E2 82 AC
    // goes from 0x2 through 0x82 to 0x20AC.
    char32_t codePoint = lead & (0x3F >> continuation);
    for (int i = 0; i < continuation; ++i) {
        if (position >= text.size() ||
            (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed, so the next call reads it as a new
            // lead and an ASCII letter there survives.
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[position++]) & 0x3F);
    }
    return codePoint;
}

}  // namespace

bool IsDefinedIn1252(unsigned char byte) {
    return byte < 0x80 || byte > 0x9F || kHighControls[byte - 0x80] != 0;
}

// An undefined byte maps to the code point of its own value, 0x81 to U+0081, and Byte1252Of finds
// it again.
char32_t UnicodeOf1252(unsigned char byte) {
    return IsDefinedIn1252(byte) && byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80]
                                                                 : char32_t{byte};
}

std::optional<unsigned char> Byte1252Of(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (unsigned char byte = 0x80; byte <= 0x9F; ++byte) {
        if (UnicodeOf1252(byte) == codePoint) {
            return byte;
        }
    }
    return std::nullopt;
}

void Append1252AsUtf8(std::string_view text, std::string& utf8) {
    for (const char c : text) {
        AppendUtf8(UnicodeOf1252(static_cast<unsigned char>(c)), utf8);
    }
}

std::string Utf8From1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    Append1252AsUtf8(text, utf8);
    return utf8;
}

std::string Text1252FromUtf8(std::string_view utf8, char replacement) {
    std::string text;
    for (std::size_t position = 0; position < utf8.size();) {
        const auto codePoint = NextCodePoint(utf8, position);
        const auto byte = codePoint ? Byte1252Of(*codePoint) : std::nullopt;
        text += byte ? static_cast<char>(*byte) : replacement;
    }
    return text;
}

}  // namespace win::text
