/*
 * Checks conversion between Windows-1252 bytes, Unicode code points and UTF-8, first by round
 * trips over the defined bytes, then by fixed texts whose unmappable or malformed parts become
 * question marks.
 */
#include "text/windows1252.h"

#include <gtest/gtest.h>

namespace {

using namespace win::text;

TEST(Windows1252, EveryDefinedByteRoundTripsThroughUnicode) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        if (!IsDefinedIn1252(byte)) {
            continue;
        }
        EXPECT_EQ(Byte1252Of(UnicodeOf1252(byte)), byte) << value;
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(Text1252FromUtf8(Utf8From1252(one)), one) << value;
    }
}

TEST(Windows1252, TheMonitorsOwnCharactersAndTheCodePagesHighRow) {
    // The literals are split because a hex escape takes in every hex digit that follows it, and A
    // and C are hex digits.
    EXPECT_EQ(Utf8From1252("\xB5"
                           "A \xB0"
                           "C"),
              "\u00B5A \u00B0C");
    EXPECT_EQ(Utf8From1252("\x80 \x85 \x99"), "\u20AC \u2026 \u2122");
    EXPECT_EQ(UnicodeOf1252(0x81), U'\x81');
    EXPECT_FALSE(IsDefinedIn1252(0x9D));
}

TEST(Windows1252, CharactersOutsideTheCodePageAndBrokenUtf8AreReplaced) {
    struct Case {
        std::string utf8;
        std::string text;
    };
    // A cut-off sequence costs one question mark for all its bytes, as E2 82 shows, while the
    // invalid pair C0 AF gives one for each byte.
    const Case cases[] = {{"\u4E2D", "?"},
                          {"a\xC3", "a?"},
                          {"\xFF"
                           "b",
                           "?b"},
                          {"\xE2\x82", "?"},
                          {"\xC0\xAF", "??"},
                          {"\U0001F600", "?"},
                          {"\u20AC5",
                           "\x80"
                           "5"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Text1252FromUtf8(c.utf8), c.text) << c.utf8;
    }
}

}  // namespace
