/*
 * Checks the character stepping and lstr calls of the kernel header against fixed texts. The
 * checks cover where a returned pointer lands, what null gives, how far a copy writes and how two
 * texts are ordered. The copy with a size and the comparison run from tables of cases, and marker
 * bytes in the copy's buffers reveal writes past the size.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/kernel.h"

namespace {

using namespace win;

TEST(CharNextA, WalksOneByteAtATimeAndStopsAtTheEnd) {
    const char text[] = "Laser, PS";
    EXPECT_EQ(CharNextA(text), text + 1);
    EXPECT_EQ(CharNextA(text + 9), text + 9);
    EXPECT_EQ(CharPrevA(text, text + 3), text + 2);
    EXPECT_EQ(CharPrevA(text, text), text);
    EXPECT_EQ(CharNextA(nullptr), nullptr);
}

TEST(LstrCalls, CopyCountAndJoin) {
    char buffer[16] = "#";
    EXPECT_EQ(lstrlenA("Quorvel"), 7);
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrcpyA(buffer, "Inj1"), buffer);
    EXPECT_STREQ(buffer, "Inj1");
    EXPECT_EQ(lstrcatA(buffer, " 100"), buffer);
    EXPECT_STREQ(buffer, "Inj1 100");
    EXPECT_STREQ(lstrcpyA(buffer, nullptr), "");
    EXPECT_EQ(lstrcpyA(nullptr, "x"), nullptr);
}

TEST(LstrCalls, CopyingWithASizeAlwaysEndsTheTextWithinIt) {
    struct Case {
        const char* source;
        int size;
        const char* expected;
    };
    const Case cases[] = {
        {"Laser", 40, "Laser"}, {"Laser", 6, "Laser"}, {"Laser", 5, "Lase"},
        {"Laser", 1, ""},       {nullptr, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The markers show how far a copy wrote. For size 5 it may change bytes 0 to 4, Lase and
        // its zero, so byte 5 onward must still be #. Size 40 is larger than this buffer, so that
        // case needs a copy that stops at the source's zero and does not pad.
        std::string buffer(16, '#');
        EXPECT_EQ(lstrcpynA(buffer.data(), c.source, c.size), buffer.data());
        EXPECT_STREQ(buffer.c_str(), c.expected);
        EXPECT_EQ(buffer.find_first_not_of('#', static_cast<std::size_t>(c.size)),
                  std::string::npos);
    }
    std::string untouched(4, '#');
    lstrcpynA(untouched.data(), "abc", 0);
    lstrcpynA(untouched.data(), "abc", -1);
    EXPECT_EQ(untouched, "####");
}

TEST(LstrCalls, CompareAsADictionaryAndIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        int sensitive;
        int insensitive;
    };
    // ABC against abd shows the precedence: lower case first would favour abd, but c before d
    // decides, giving -1.
    const Case cases[] = {
        {"Inj1", "Inj1", 0, 0},
        {"apple", "Banana", -1, -1},  // by letter first, not by code
        {"abc", "ABC", -1, 0},        // then lower case first
        {"ABC", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"\xE9t\xE9", "\xC9T\xC9", -1, 0},  // été and ÉTÉ
        {"z", "\xE9", -1, -1},
        {nullptr, "", -1, -1},
        {nullptr, nullptr, 0, 0},
        {"a", nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        EXPECT_EQ(lstrcmpA(c.a, c.b), c.sensitive);
        EXPECT_EQ(lstrcmpA(c.b, c.a), -c.sensitive);
        EXPECT_EQ(lstrcmpiA(c.a, c.b), c.insensitive);
        EXPECT_EQ(lstrcmpiA(c.b, c.a), -c.insensitive);
    }
}

}  // namespace
