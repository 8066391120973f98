/*
 * Feeds raw command lines to SplitCommandLine and compares the resulting words with a table.
 * Blanks separate words except inside double quotes, an empty quoted pair still yields a word, and
 * shell characters and single quotes pass through as ordinary text.
 */
#include "process/command_line.h"

#include <gtest/gtest.h>

namespace {

using win::process::SplitCommandLine;
using Words = std::vector<std::string>;

TEST(SplitCommandLine, SplitsAtBlanksWithQuotesAndEscapesAsTheOriginalDoes) {
    struct Case {
        const char* line;
        Words words;
    };
    // Two backslashes before a quote give one backslash and an opening quote, while three give one
    // backslash and a literal quote. In the quoted folder that ends in a backslash, the backslash
    // stays and the quote closes.
    const Case cases[] = {
        {"notepad quorvel.txt", {"notepad", "quorvel.txt"}},
        {"  notepad \t quorvel.txt  ", {"notepad", "quorvel.txt"}},
        {"", {}},
        {"   ", {}},
        {"prog \"two words\" three", {"prog", "two words", "three"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \"\" end", {"prog", "", "end"}},
        {"prog \"unclosed quote", {"prog", "unclosed quote"}},
        {"prog a\\\"b", {"prog", "a\"b"}},
        {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
        {"prog C:\\dir\\file.txt", {"prog", "C:\\dir\\file.txt"}},
        {"C:\\Program Files\\x.exe arg", {"C:\\Program", "Files\\x.exe", "arg"}},
        {"\"C:\\Program Files\\x.exe\" arg", {"C:\\Program Files\\x.exe", "arg"}},
        {"\"C:\\dir\\\" arg", {"C:\\dir\\", "arg"}},
        {"prog a;touch X | b $(rm -rf y) `id` *",
         {"prog", "a;touch", "X", "|", "b", "$(rm", "-rf", "y)", "`id`", "*"}},
        {"prog 'single quoted'", {"prog", "'single", "quoted'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.words);
    }
}

}  // namespace
