// The editor's line ends: a file's bare LFs become the edit field's CR LF and go back to LF when
// it is saved; CR LF files and mixed ones are written with CR LF throughout.
#include <gtest/gtest.h>

#include <string>

#include "line_ends.h"

namespace {

TEST(LineEnds, BareLineFeedsGetTheirCarriageReturnAndLoseItAgain) {
    struct Case {
        std::string file;
        std::string shown;
        bool unix;
        bool bare;
    };
    const Case cases[] = {
        {"", "", false, false},
        {"one line", "one line", false, false},
        {"a\nb\n", "a\r\nb\r\n", true, true},
        {"\n\nlast", "\r\n\r\nlast", true, true},
        {"dos\r\nlines\r\n", "dos\r\nlines\r\n", false, false},
        {"mixed\r\nand\n", "mixed\r\nand\r\n", false, true},
        {"lone\rreturn\n", "lone\rreturn\r\n", true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        EXPECT_EQ(notepad::ToEditLines(test.file), test.shown);
        EXPECT_EQ(notepad::HasUnixLines(test.file), test.unix);
        EXPECT_EQ(notepad::HasBareLineFeed(test.file), test.bare);
        if (test.unix) {
            EXPECT_EQ(notepad::ToUnixLines(test.shown), test.file);
        }
    }
    EXPECT_EQ(notepad::ToUnixLines("typed\r\n\r\nend\r"), "typed\n\nend\r");
}

}  // namespace
