// Error reports: a message box with no owner, captioned by the reporting object's kind, showing
// the formatted message; the report returns once the box is dismissed.
#include <gtest/gtest.h>

#include <string>

#include "../dialog/dialog_fixture.h"
#include "toolkit/core/toolkit_object.h"

namespace {

using namespace win;
using harness::Session;

// Takes the kind as a plain number, so that values outside the enumeration, such as 22 and -1, can
// be reported with too.
class Reporter : public toolkit::ToolkitObject {
  public:
    explicit Reporter(std::int32_t objectKind)
        : ToolkitObject(static_cast<toolkit::ObjectKind>(objectKind)) {}
};

class ReportError : public toolkit_test::DialogTest {
  protected:
    struct Shown {
        std::string text;
        HWND owner = nullptr;
        // Tells a box that never appeared from one without an owner, since owner is null in both
        // cases.
        bool seen = false;
    };

    // Waits for the box captioned caption, reads it and dismisses it with Enter.
    void ExpectBox(const std::string& caption) {
        // The step runs later, while ReportError is waiting on its box, so the results go into the
        // fixture's member and not into a local of this method.
        WhenShown(caption, [this](HWND box) {
            shown.seen = true;
            // The message is read from the box's first child window. Text and owner must be read
            // before Enter is typed, because that destroys the box.
            shown.text = Session::TextOf(GetWindow(box, GW_CHILD));
            shown.owner = GetWindow(box, GW_OWNER);
            Session::TypeKey(VK_RETURN);
        });
        script.Start();
    }

    Shown shown;
};

TEST_F(ReportError, TheBoxIsCaptionedByTheKindWordAndShowsTheFormattedMessage) {
    struct Case {
        std::int32_t kind;
        const char* caption;
    };
    const Case cases[] = {{1, "window"},         {18, "printer"}, {20, "menu"},
                          {21, "memory device"}, {22, "unknown"}, {-1, "unknown"}};
    for (const Case& test : cases) {
        // Without the reset, a box missed in this round would pass on what the round before had
        // seen.
        shown = {};
        ExpectBox(test.caption);
        // ReportError returns only after the script has dismissed the box, so shown is complete on
        // the next line. 255 under %x becomes "ff".
        Reporter(test.kind).ReportError("Unable to load printer driver:  %s  (%x)", "PDF", 255);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        EXPECT_TRUE(shown.seen) << test.caption;
        EXPECT_EQ(shown.text, "Unable to load printer driver:  PDF  (ff)") << test.caption;
        EXPECT_EQ(shown.owner, nullptr);
    }
}

TEST_F(ReportError, AFormatWithoutConversionsIsShownAsWrittenAndALongMessageIsCut) {
    ExpectBox("window");
    Reporter(toolkit::KindWindow)
        .ReportError("No TCP/IP port via\ncommand line passed.\ndefault %s taken.", "43981");
    EXPECT_EQ(shown.text, "No TCP/IP port via\ncommand line passed.\ndefault 43981 taken.");

    const std::string longWord(3000, 'x');
    ExpectBox("printer");
    Reporter(toolkit::KindPrinter).ReportError("Unable to start printing of %s", longWord.c_str());
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    // The 28 characters before the word leave room for 995 of its 3000 x, which with the
    // terminator makes 1024 bytes.
    ASSERT_EQ(shown.text.size(), 1023u);
    EXPECT_EQ(shown.text.substr(0, 28), "Unable to start printing of ");
}

}  // namespace
