// Message boxes: the answer of every button set to the keyboard and the mouse, placement, text,
// modality and the pictures.
#include <string>

#include "dialog_fixture.h"
#include "harness/message_log.h"
#include "harness/script.h"
#include "win/gdi.h"

namespace dialog_test {
namespace {

using namespace win;
using harness::Session;

class MessageBox : public DialogFixture {
  protected:
    // Runs a box whose caption is "Box" and lets act answer it once it is shown; keys are typed
    // after it one by one, each once the box has taken the one before.
    int Run(UINT type, const std::function<void(HWND)>& act, HWND owner = nullptr,
            const char* text = "Text", const std::vector<int>& keys = {}) {
        // The script must be started before MessageBoxA, because that call returns only once the
        // box has been answered. The steps therefore run while the box is open. They may capture
        // act and this by reference, since the script does not outlive Run.
        harness::Script script(session.Clock());
        script
            .WaitUntil([] { return IsWindowVisible(Session::FindTopLevel("Box")) != FALSE; }, 1000,
                       "the box")
            .Then([&] {
                box = Session::FindTopLevel("Box");
                act(box);
            });
        for (const int key : keys) {
            // The key is captured by value because the step runs long after the loop variable has
            // gone.
            script.Then([key] { Press(key); });
        }
        script.Start();
        const int result = MessageBoxA(owner, text, "Box", type);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        return result;
    }

    static void Press(int key) { Session::TypeKey(key); }

    // Set by the script once the box is visible. Nothing resets it after the box closes, so
    // between two runs it still holds the old handle.
    HWND box = nullptr;
};

TEST_F(MessageBox, EveryButtonSetAnswersWithTheIdOfTheButtonChosen) {
    struct Case {
        UINT type;
        std::vector<int> keys;
        int expected;
    };
    // Keys are typed in order until the box is answered. In the MB_YESNO case with Escape, the N
    // after it gives the expected IDNO, so the box must have survived the Escape. In the
    // MB_YESNOCANCEL case with Tab, the focus moves from Yes to No before Enter presses it.
    const Case cases[] = {
        {MB_OK, {VK_RETURN}, IDOK},
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {VK_RETURN}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {VK_RETURN}, IDCANCEL},
        {MB_YESNO, {VK_ESCAPE, 'N'}, IDNO},  // no Cancel: Esc does nothing
        {MB_YESNO, {'Y'}, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_RETURN}, IDCANCEL},
        {MB_YESNOCANCEL, {VK_TAB, VK_RETURN}, IDNO},
        {MB_RETRYCANCEL, {VK_RETURN}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {VK_RETURN}, IDRETRY},
        {MB_ABORTRETRYIGNORE, {'I'}, IDIGNORE},
        {MB_ABORTRETRYIGNORE | MB_ICONSTOP, {'A'}, IDABORT},
    };
    for (const Case& test : cases) {
        const int result = Run(
            test.type, [](HWND) {}, nullptr, "Text", test.keys);
        EXPECT_EQ(result, test.expected) << "type " << test.type;
    }
}

TEST_F(MessageBox, AClickOnAButtonChoosesIt) {
    const int result = Run(MB_YESNO | MB_ICONQUESTION, [](HWND shown) {
        Session::Click(GetDlgItem(shown, IDNO), POINT{5, 5});
    });
    EXPECT_EQ(result, IDNO);
}

TEST_F(MessageBox, AnOwnerlessBoxIsCentredOnTheScreenWithItsTextInLines) {
    RECT placed{};
    std::string shownText;
    LONG textHeight = 0;
    Run(
        MB_OK,
        [&](HWND shown) {
            GetWindowRect(shown, &placed);
            // Without an icon the text is the first child of the box.
            const HWND text = GetWindow(shown, GW_CHILD);
            shownText = Session::TextOf(text);
            RECT rect{};
            GetClientRect(text, &rect);
            textHeight = rect.bottom;
            EXPECT_EQ(GetWindow(shown, GW_OWNER), nullptr);
            // Everything is measured before this key, as the window no longer exists when Run
            // returns.
            Press(VK_RETURN);
        },
        nullptr, "No TCP/IP port via\ncommand line passed.\ndefault 43981 taken.");
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Integer halves may differ by one pixel. On a screen 1024 wide, a box from 411 to 612 has its
    // centre at 1023 / 2 = 511, while the screen's is 512.
    EXPECT_LE(std::abs((placed.left + placed.right) / 2 - screenWidth / 2), 1);
    EXPECT_LE(std::abs((placed.top + placed.bottom) / 2 - screenHeight / 2), 1);
    EXPECT_EQ(shownText, "No TCP/IP port via\ncommand line passed.\ndefault 43981 taken.");
    // The high word of the base units is the height of a system font character, so three lines of
    // text need at least three times that.
    EXPECT_GE(textHeight, 3 * HIWORD(static_cast<UINT_PTR>(GetDialogBaseUnits())));
}

TEST_F(MessageBox, TheOwnerOrEveryWindowIsDisabledWhileTheBoxIsOpen) {
    const HWND owner =
        harness::MakeLogWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
    const HWND other =
        harness::MakeLogWindow("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 600, 200});
    struct Case {
        HWND owner;
        UINT mode;
        bool ownerDisabled;
        bool otherDisabled;
    };
    // An owner is disabled alone and the other window stays usable. Without an owner, MB_APPLMODAL
    // disables neither window, while MB_TASKMODAL disables both.
    const Case cases[] = {
        {owner, MB_APPLMODAL, true, false},
        {nullptr, MB_APPLMODAL, false, false},
        {nullptr, MB_TASKMODAL, true, true},
    };
    for (const Case& test : cases) {
        bool ownerDisabled = false;
        bool otherDisabled = false;
        Run(
            MB_OK | test.mode,
            [&](HWND) {
                // The state has to be read while the box is open, because both windows are
                // expected to be enabled again once it has closed.
                ownerDisabled = IsWindowEnabled(owner) == FALSE;
                otherDisabled = IsWindowEnabled(other) == FALSE;
                Press(VK_RETURN);
            },
            test.owner);
        EXPECT_EQ(ownerDisabled, test.ownerDisabled) << test.mode;
        EXPECT_EQ(otherDisabled, test.otherDisabled) << test.mode;
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_TRUE(IsWindowEnabled(other));
    }
}

TEST_F(MessageBox, IconsArePaintedAndTheBellRingsTheirType) {
    struct Case {
        UINT icon;
        POINT at;  // inside the picture, from its top left corner
        COLORREF color;
    };
    const Case cases[] = {
        {MB_ICONSTOP, {6, 16}, RGB(255, 0, 0)},
        {MB_ICONEXCLAMATION, {16, 26}, RGB(255, 255, 0)},
        {MB_ICONINFORMATION, {6, 13}, RGB(255, 255, 255)},
    };
    for (const Case& test : cases) {
        // Each round starts with an empty list, so the first bell found afterwards belongs to this
        // box.
        session.Display().ForgetBells();
        COLORREF seen = CLR_INVALID;
        Run(MB_OK | test.icon, [&](HWND shown) {
            // Forces any pending paint now, so that the pixel is read from a finished picture.
            UpdateWindow(shown);
            // The icon's corner is given in dialog units and mapped to pixels first. The case's
            // offset is then added in pixels, for example 6 across and 16 down for MB_ICONSTOP.
            RECT icon{8, 8, 0, 0};
            MapDialogRect(shown, &icon);
            seen = Session::PixelAt(shown, POINT{icon.left + test.at.x, icon.top + test.at.y});
            Press(VK_RETURN);
        });
        EXPECT_EQ(seen, test.color) << test.icon;
        // This has to be an assertion that ends the test, since front() on an empty list is
        // undefined.
        ASSERT_FALSE(session.Display().Bells().empty());
        EXPECT_EQ(session.Display().Bells().front(), test.icon);
    }
}

TEST_F(MessageBox, ABadButtonSetOrOwnerMakesNoBox) {
    // 0x000F fills the button set bits with a value that names no set. No script is needed here,
    // because a refused box returns 0 at once instead of waiting for an answer.
    EXPECT_EQ(MessageBoxA(nullptr, "x", "Box", 0x000F), 0);
    const HWND gone = harness::MakeLogWindow("Gone", WS_OVERLAPPEDWINDOW, {0, 0, 100, 100});
    DestroyWindow(gone);
    EXPECT_EQ(MessageBoxA(gone, "x", "Box", MB_OK), 0);
}

}  // namespace
}  // namespace dialog_test
