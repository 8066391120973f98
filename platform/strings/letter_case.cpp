#include "strings/letter_case.h"

#include <algorithm>

namespace win::strings {

namespace {

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// The capitals of the code page outside ASCII: Š Œ Ž (0x8A, 0x8C, 0x8E) pair with 0x9A, 0x9C,
// 0x9E; Ÿ (0x9F) with ÿ (0xFF); À to Þ with à to þ, except × (0xD7), whose place ÷ (0xF7) is
// no letter either.
bool IsUpper(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9F ||
           (b >= 0xC0 && b <= 0xDE && b != 0xD7);
}

bool IsLower(unsigned char b) {
    return (b >= 'a' && b <= 'z') || b == 0x9A || b == 0x9C || b == 0x9E || b == 0xFF ||
           (b >= 0xE0 && b <= 0xFE && b != 0xF7);
}

}  // namespace

char LowerCase1252(char c) {
    const unsigned char b = Byte(c);
    if (!IsUpper(b)) {
        return c;
    }
    if (b == 0x9F) {
        return static_cast<char>(0xFF);
    }
    return static_cast<char>(b < 0x80 || b >= 0xC0 ? b + 0x20 : b + 0x10);
}

char UpperCase1252(char c) {
    const unsigned char b = Byte(c);
    if (!IsLower(b)) {
        return c;
    }
    if (b == 0xFF) {
        return static_cast<char>(0x9F);
    }
    return static_cast<char>(b < 0x80 || b >= 0xE0 ? b - 0x20 : b - 0x10);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerCase1252(x) == LowerCase1252(y); });
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Byte(LowerCase1252(a[i]));
        const unsigned char y = Byte(LowerCase1252(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace win::strings
