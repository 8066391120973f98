// The message and input dialogs on the program's templates: the quit confirmation, the About box,
// the message box template and the one-line input; each runs to its end in its constructor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../dialog/dialog_fixture.h"
#include "toolkit/standard/input_dialog.h"
#include "toolkit/standard/message_dialog.h"
#include "toolkit/window/window.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::InputDialog;
using toolkit::MessageDialog;

const char* const kQuestion = "Do you really want to quit ?";

// Each dialog blocks in its constructor until it is answered, so the answer has to be arranged
// first: WhenShown with the caption and the action, then script.Start, then the dialog object.
class StandardDialogs : public toolkit_test::DialogTest {
  protected:
    static void ClickItem(HWND dialog, int id) {
        Session::Click(GetDlgItem(dialog, id), POINT{6, 6});
    }

    // The answer of the quit confirmation when act answers it.
    int Confirm(std::function<void(HWND)> act) {
        WhenShown("Quorvel", std::move(act));
        script.Start();
        // The constructor returns once act has closed the box, so the result is final here. Each
        // call of Confirm runs a new box.
        const MessageDialog confirmation(5001, parent, kQuestion);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        return confirmation.GetResult();
    }

    toolkit::Window parent{SW_SHOW, "Parent",           200, 150, 500, 400, nullptr,
                           nullptr, WS_OVERLAPPEDWINDOW};
};

// Item 6 answers 1. Item 7, Alt+F4 and Escape all answer 0, so a caller cannot tell a refusal from
// a closed box.
TEST_F(StandardDialogs, TheQuitConfirmationShowsItsTextAndAnswersYesNoOrClosed) {
    std::string shown;
    HWND focus = nullptr;
    EXPECT_EQ(Confirm([&](HWND box) {
                  shown = Session::TextOf(GetDlgItem(box, 201));
                  // The comparison is made while the box is open, since its handles mean nothing
                  // afterwards. A null result stands for the focus being on some other control.
                  focus = GetFocus() == GetDlgItem(box, 6) ? GetFocus() : nullptr;
                  ClickItem(box, 6);
              }),
              1);
    EXPECT_EQ(shown, kQuestion);
    EXPECT_NE(focus, nullptr);  // Yes, the first confirming item there is
    EXPECT_EQ(Confirm([](HWND box) { ClickItem(box, 7); }), 0);
    EXPECT_EQ(Confirm([](HWND) { AltF4(); }), 0);
    EXPECT_EQ(Confirm([](HWND) { Session::TypeKey(VK_ESCAPE); }), 0);
}

// The space bar presses whichever button has the focus, so the result 1 also depends on item 999
// having received it.
TEST_F(StandardDialogs, TheAboutBoxSetsNoTextFocusesItsOkAndAnswersOk) {
    bool okFocused = false;
    WhenShown("About Quorvel for Windows", [&](HWND box) {
        okFocused = GetFocus() == GetDlgItem(box, 999);
        Session::TypeKey(VK_SPACE);  // the focused button
    });
    script.Start();
    const MessageDialog about(5002, parent, nullptr);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_TRUE(okFocused);
    EXPECT_EQ(about.GetResult(), 1);

    // Esc arrives as the refusing 2 though the template has no such item.
    WhenShown("About Quorvel for Windows", [](HWND) { Session::TypeKey(VK_ESCAPE); });
    script.Start();
    const MessageDialog refused(5002, parent, nullptr);
    EXPECT_EQ(refused.GetResult(), 0);
}

TEST_F(StandardDialogs, AMessageIsCentredOverItsParentAndNeverOffTheScreen) {
    std::string shown;
    RECT placed{};
    WhenShown("Info", [&](HWND box) {
        shown = Session::TextOf(GetDlgItem(box, 201));
        GetWindowRect(box, &placed);
        ClickItem(box, 999);
    });
    script.Start();
    const MessageDialog message(5003, parent, "Printing done");
    EXPECT_EQ(message.GetResult(), 1);
    EXPECT_EQ(shown, "Printing done");
    RECT over{};
    GetWindowRect(parent.GetWindowHandle(), &over);
    // Left plus right is twice the centre, so no halving is needed and the tolerance of 1 amounts
    // to half a pixel.
    EXPECT_LE(std::abs((placed.left + placed.right) - (over.left + over.right)), 1);
    EXPECT_LE(std::abs((placed.top + placed.bottom) - (over.top + over.bottom)), 1);

    // The centre of this tiny parent is at (20, 15). Centred on it, a box 200 wide would start at
    // 20 - 100 = -80, so the position has to be moved back onto the screen.
    toolkit::Window corner(SW_SHOW, "Corner", 0, 0, 40, 30, nullptr, nullptr, WS_POPUP);
    WhenShown("Info", [&](HWND box) {
        GetWindowRect(box, &placed);
        ClickItem(box, 999);
    });
    script.Start();
    const MessageDialog atCorner(5003, corner, "Corner");
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
}

class InputDialogs : public StandardDialogs {
  protected:
    // Runs the input dialog; act answers it once shown.
    void Ask(const char* initial, int maxLength, std::function<void(HWND)> act) {
        WhenShown("Input", std::move(act));
        script.Start();
        // The dialog is kept in a member so that a test can read its result and text after Ask has
        // returned.
        input = std::make_unique<InputDialog>(5004, parent, initial, maxLength);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    }

    static void Type(const std::string& keys) {
        // TypeKey takes key codes, and for letters these equal the capital characters. Pass
        // capitals or digits only: a lower-case letter has the code of a different key.
        for (const char key : keys) {
            Session::TypeKey(key);
        }
    }

    // As a member of the derived fixture it is destroyed before the parent window, which belongs
    // to the base.
    std::unique_ptr<InputDialog> input;
};

// "AB" leaves room for three of the five keys typed, so c, d and e are taken and f and g are
// dropped.
TEST_F(InputDialogs, TheFieldStartsWithTheTextAndTheCaretAfterItAndOkTakesAtMostMaxLength) {
    std::string before;
    DWORD start = 0;
    DWORD end = 0;
    Ask("AB", 5, [&](HWND box) {
        const HWND field = GetDlgItem(box, 202);
        before = Session::TextOf(field);
        // Equal ends mean a bare caret with nothing selected. At 2 it stands behind "AB", so
        // typing adds to the text; a selection would be overwritten by the first key.
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(GetFocus(), field);
        Type("CDEFG");                // the field takes no more than five characters
        Session::TypeKey(VK_RETURN);  // OK
    });
    EXPECT_EQ(before, "AB");
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    EXPECT_EQ(input->GetResult(), 1);
    EXPECT_STREQ(input->GetText(), "ABcde");  // keys typed without Shift
}

// The typed characters do change the field, but item 2 ends the dialog with result 0 and GetText
// still gives the text it started with.
TEST_F(InputDialogs, CancelKeepsTheInitialText) {
    Ask("Plot", 20, [](HWND box) {
        Type("XYZ");
        ClickItem(box, 2);
    });
    EXPECT_EQ(input->GetResult(), 0);
    EXPECT_STREQ(input->GetText(), "Plot");
}

// Neither the 120 characters given nor the maximum of 500 is taken as it is: the field holds the
// first 79, and OK returns the same 79.
TEST_F(InputDialogs, ALongInitialTextAndAnOutOfRangeMaximumStayInsideTheField) {
    const std::string longText(120, 'q');
    std::string before;
    Ask(longText.c_str(), 500, [&](HWND box) {
        before = Session::TextOf(GetDlgItem(box, 202));
        ClickItem(box, 1);
    });
    EXPECT_EQ(before, longText.substr(0, 79));
    EXPECT_EQ(input->GetResult(), 1);
    EXPECT_EQ(std::string(input->GetText()), longText.substr(0, 79));
}

}  // namespace
