// The lines of an edit control's text stay those of the whole text whatever is replaced where:
// every replacement is checked against the same text indexed from scratch.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "controls/edit_text.h"

namespace controls_test {
namespace {

using win::controls::EditText;

void ExpectSameLines(const EditText& changed) {
    EditText fresh;
    fresh.Assign(changed.Text());
    ASSERT_EQ(changed.LineCount(), fresh.LineCount());
    for (int line = 0; line < fresh.LineCount(); ++line) {
        ASSERT_EQ(changed.LineStart(line), fresh.LineStart(line)) << "line " << line;
        ASSERT_EQ(changed.LineLength(line), fresh.LineLength(line)) << "line " << line;
    }
}

TEST(EditText, ReplacedPartsKeepTheLinesOfTheWholeText) {
    const std::string pieces[] = {"", "a", "\r\n", "\n", "two\r\nlines", "\r\n\r\n", "x\ny\nz"};
    std::mt19937 random(1995);
    EditText text;
    text.Assign("first\r\nsecond\nthird\r\n");
    for (int step = 0; step < 2000; ++step) {
        const std::size_t length = text.Length();
        const std::size_t start = random() % (length + 2);  // also beyond the end
        const std::size_t end = start + random() % 8;
        text.Replace(start, end, pieces[random() % std::size(pieces)]);
        ASSERT_NO_FATAL_FAILURE(ExpectSameLines(text)) << "step " << step;
    }
}

}  // namespace
}  // namespace controls_test
