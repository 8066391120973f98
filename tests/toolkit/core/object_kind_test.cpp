// Kind captions and the composition of error reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/core/error_report.h"
#include "toolkit/core/object_kind.h"
#include "toolkit/core/toolkit_object.h"

namespace {

using toolkit::ErrorReport;

struct CaptionCase {
    std::int32_t kind;
    const char* caption;
};

// The kinds run from 0 to 21 without a gap. 22 is the first past the end and -1 the first before
// the start, and the two extremes show that the range check holds for any signed value, not just
// near the table.
TEST(ObjectKind, EveryKindHasItsCaptionAndAnythingElseIsUnknown) {
    const CaptionCase cases[] = {
        {0, "application"},
        {1, "window"},
        {2, "metadev"},
        {3, "dialog"},
        {4, "static text"},
        {5, "string edit"},
        {6, "pushbutton"},
        {7, "listbox"},
        {8, "radiobutton"},
        {9, "checkbox"},
        {10, "scrollbar"},
        {11, "combobox"},
        {12, "ampmeter"},
        {13, "rotknob"},
        {14, "colorbutton"},
        {15, "brush"},
        {16, "pen"},
        {17, "font"},
        {18, "printer"},
        {19, "memory"},
        {20, "menu"},
        {21, "memory device"},
        {22, "unknown"},
        {-1, "unknown"},
        {INT32_MIN, "unknown"},
        {INT32_MAX, "unknown"},
    };
    for (const CaptionCase& c : cases) {
        EXPECT_STREQ(toolkit::KindCaption(c.kind), c.caption) << c.kind;
    }
}

TEST(ObjectKind, AnObjectKeepsTheKindItWasMadeWith) {
    const toolkit::ToolkitObject menu(toolkit::KindMenu);
    EXPECT_EQ(menu.Kind(), toolkit::KindMenu);
}

// Stands in for a variadic caller, since ComposeErrorReport takes a va_list. The report comes back
// by value, so it stays valid after va_end and can be checked at leisure.
ErrorReport Compose(std::int32_t kind, const char* format, ...) {
    ErrorReport report{};
    va_list arguments;
    va_start(arguments, format);
    toolkit::ComposeErrorReport(report, kind, format, arguments);
    va_end(arguments);
    return report;
}

TEST(ErrorReport, AFormatWithoutConversionsIsShownExactlyLineBreaksIncluded) {
    const ErrorReport report =
        Compose(toolkit::KindPrinter, "Unable to read printer info\nin WIN.INI");
    EXPECT_STREQ(report.text, "Unable to read printer info\nin WIN.INI");
    EXPECT_STREQ(report.caption, "printer");
}

TEST(ErrorReport, ConversionsAreFilledIn) {
    const ErrorReport report =
        Compose(toolkit::KindWindow, "No TCP/IP port via\ncommand line passed.\ndefault %s taken.",
                "43981");
    EXPECT_STREQ(report.text, "No TCP/IP port via\ncommand line passed.\ndefault 43981 taken.");
    EXPECT_STREQ(report.caption, "window");
}

// A long may be 64 bits wide where the tests run, but %ld here must read 32. The argument is
// therefore passed as a 32-bit integer, and a negative one shows that the sign survives: -7 must
// not turn into a large positive number. %x gives lower-case digits without a prefix, 0x1f as
// "1f".
TEST(ErrorReport, ThePlatformsFormatLanguageTakes32BitLongs) {
    const ErrorReport report =
        Compose(toolkit::KindPrinter, "Unable to load printer driver:  %s  (%x) %ld", "PDF.DRV",
                0x1fu, static_cast<std::int32_t>(-7));
    EXPECT_STREQ(report.text, "Unable to load printer driver:  PDF.DRV  (1f) -7");
}

TEST(ErrorReport, AMessageLongerThanTheBufferIsCutToFit) {
    // The argument alone overruns the buffer, so the cut falls inside the run of x and " and more"
    // is lost entirely.
    const std::string longText(3000, 'x');
    const ErrorReport report = Compose(22, "%s and more", longText.c_str());
    // The last byte of the buffer is kept for the terminator. Since strlen finds the end at
    // exactly kTextSize - 1, the cut text is known to be terminated as well as short enough.
    EXPECT_EQ(std::strlen(report.text), static_cast<std::size_t>(ErrorReport::kTextSize - 1));
    EXPECT_EQ(report.text[0], 'x');
    EXPECT_STREQ(report.caption, "unknown");
}

}  // namespace
