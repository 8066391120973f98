/*
 * Turns Windows-1252 bytes into UTF-8 in two steps: a byte becomes a code point, by table for 0x80
 * to 0x9F and unchanged elsewhere, and the code point is appended as one to three bytes.
 */
#include "gdi/windows1252.h"

namespace win::gdi {

namespace {

// 0x80 to 0x9F are where Windows-1252 differs from Latin-1.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Three bytes are enough, as no code point from CodePointOf1252 exceeds U+FFFD. Byte 0x80, for
// example, is 0x20AC and comes out as E2 82 AC.
void AppendUtf8(char32_t codePoint, std::string& utf8) {
    if (codePoint < 0x80) {
        utf8.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

char32_t CodePointOf1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

void Append1252AsUtf8(const char* text, std::size_t length, std::string& utf8) {
    // The length alone ends the text, so a zero byte within it is converted too.
    for (std::size_t i = 0; i < length; ++i) {
        AppendUtf8(CodePointOf1252(static_cast<unsigned char>(text[i])), utf8);
    }
}

}  // namespace win::gdi
