// The system menu and the frame: the standard entries, entries greyed by the program refusing
// their commands from box, key and menu, opening by click and by Alt+Space, the caption's colours,
// and a minimised window that paints itself and comes back.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "harness/message_log.h"
#include "harness/script.h"
#include "win/gdi.h"

namespace dialog_test {
namespace {

using namespace win;
using harness::Session;

// Drives the system menu and the caption the way a user would, by posting clicks and keys through
// Session and then pumping until they are handled. StatusPanel installs a hook that customises the
// menu during WM_INITDIALOG and notes each WM_SYSCOMMAND in sysCommands, which tests read
// afterwards to see which commands the frame really sent. An open menu runs a loop of its own
// inside the pump, so whatever is to happen in it is put in a Script and started before the click
// or key that opens the menu.
class SystemMenu : public DialogFixture {
  protected:
    // The log is emptied after the base set-up and again before the base tear-down, so that
    // entries of one test do not reach the next.
    void SetUp() override {
        DialogFixture::SetUp();
        harness::ClearLog();
    }
    void TearDown() override {
        harness::ClearLog();
        DialogFixture::TearDown();
    }

    // The status panel with its system menu as the program makes it.
    HWND StatusPanel() {
        // The hook has to be in place before the dialog is opened, because WM_INITDIALOG arrives
        // while the dialog is being created.
        SetHook([this](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_SYSCOMMAND) {
                // The platform's own commands carry its bits in the low four.
                const auto command = static_cast<UINT>(wParam);
                // 0xF012 becomes 0xF010, while the program's own 101 (0x65) must stay whole, since
                // the mask would turn it into 96.
                sysCommands.push_back(command >= 0xF000 ? command & 0xFFF0 : command);
            }
            if (message == WM_INITDIALOG) {
                // FALSE asks for this window's own copy of the menu, so the changes below touch no
                // other window. The appended entries come after Close, which makes 101 the last
                // one.
                const HMENU menu = GetSystemMenu(dialog, FALSE);
                AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
                AppendMenuA(menu, MF_STRING, 101, "&About Quorvel...");
                EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
                EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
            }
            // FALSE leaves the message to the dialog's default handling, so a noted command is
            // still carried out.
            return FALSE;
        });
        return OpenProgramDialog(8009);
    }

    // Gives screen coordinates. A negative fromRight means the system menu's box at the left,
    // otherwise boxes are counted from the right with Close as 0. Boxes are taken as 18 wide: with
    // frame.right at 300 and an edge of 4, box 0 is centred at 287 and box 1 at 269.
    static POINT BoxCentre(HWND window, int fromRight) {
        RECT frame{};
        GetWindowRect(window, &frame);
        const int edge = GetSystemMetrics(SM_CXFRAME);
        const int y = frame.top + edge + GetSystemMetrics(SM_CYCAPTION) / 2;
        return fromRight < 0 ? POINT{frame.left + edge + 9, y}
                             : POINT{frame.right - edge - 9 - 18 * fromRight, y};
    }

    // Alt+Space, and the system menu's loop until the menu is closed.
    static void AltSpace(HWND dialog) {
        Session::KeyDown(VK_MENU);
        Session::TypeKey(VK_SPACE);
        Session::KeyUp(VK_MENU);
        // The menu's loop runs inside this pump, so the keys or clicks that close the menu must be
        // scripted before AltSpace is called.
        PumpDialog(dialog);
    }

    // Screen coordinates reach the caption, which lies outside the client area. Callers pump
    // afterwards to have the click handled.
    static void ClickOnScreen(POINT at) {
        Session::PressMouseOnScreen(at);
        Session::ReleaseMouseOnScreen(at);
    }

    // In order of arrival, with the platform's low four bits removed.
    std::vector<UINT> sysCommands;
};

TEST_F(SystemMenu, EveryWindowWithASystemMenuHasItsOwnCopyOfTheStandardOne) {
    const HWND overlapped = harness::MakeLogWindow("Window", WS_OVERLAPPEDWINDOW, {0, 0, 300, 200});
    const HMENU menu = GetSystemMenu(overlapped, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(overlapped, FALSE), menu);
    // Restore, Move, Size, Minimize, Maximize, a separator and Close, which puts Close at position
    // 6.
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    EXPECT_EQ(GetMenuItemID(menu, 6), SC_CLOSE);
    EnableMenuItem(menu, SC_CLOSE, MF_GRAYED);
    // TRUE drops the changed copy and returns null. The old handle dies with it, and the next call
    // with FALSE makes a fresh menu whose Close has state 0, that is, enabled.
    EXPECT_EQ(GetSystemMenu(overlapped, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_EQ(GetMenuState(GetSystemMenu(overlapped, FALSE), SC_CLOSE, MF_BYCOMMAND), 0u);

    const HWND plainDialog = OpenProgramDialog(5003);
    const HMENU dialogMenu = GetSystemMenu(plainDialog, FALSE);
    EXPECT_EQ(GetMenuItemCount(dialogMenu), 3);                         // Move, a separator, Close
    EXPECT_EQ(GetSystemMenu(OpenProgramDialog(5002), FALSE), nullptr);  // no WS_SYSMENU
}

TEST_F(SystemMenu, AGreyedCloseRefusesTheCloseBoxAltF4AndTheMenu) {
    const HWND panel = StatusPanel();
    ClickOnScreen(BoxCentre(panel, 0));
    PumpDialog(panel);
    TypeWith(panel, VK_MENU, VK_F4);
    // The menu's own loop runs the script once Alt+Space has opened it.
    harness::Script script(session.Clock());
    // A greyed entry leaves the menu open, so Escape is needed to end its loop and let AltSpace
    // return.
    script
        .Then([] { Session::TypeKey('C'); })  // Close's mnemonic: greyed
        .Then([] { Session::TypeKey(VK_ESCAPE); });
    script.Start();
    AltSpace(panel);
    EXPECT_TRUE(script.Finished());
    // Opening the menu may itself have been noted as a command, so the list need not be empty. It
    // must only be without SC_CLOSE.
    EXPECT_TRUE(sysCommands.empty() ||
                std::find(sysCommands.begin(), sysCommands.end(), SC_CLOSE) == sysCommands.end());
    EXPECT_TRUE(IsWindowVisible(panel));
    // A dialog turns WM_CLOSE into the IDCANCEL command, so this also catches a close that came by
    // another way than SC_CLOSE.
    EXPECT_TRUE(std::find(Commands().begin(), Commands().end(), IDCANCEL) == Commands().end());
}

TEST_F(SystemMenu, TheCloseBoxIsDrawnGreyedWhenCloseIs) {
    // Opened before StatusPanel sets its hook, so the same template keeps an enabled Close to
    // compare with.
    const HWND plain = OpenProgramDialog(8009);
    const HWND panel = StatusPanel();
    auto glyphPixel = [](HWND window) {
        const POINT centre = BoxCentre(window, 0);
        POINT client = centre;
        ScreenToClient(window, &client);
        // The caption lies above the client area, so y is negative here. The offset of three moves
        // from the middle of the box to a point where a stroke of the glyph is expected.
        return Session::PixelAt(window, POINT{client.x - 3, client.y - 3});
    };
    EXPECT_EQ(glyphPixel(plain), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(glyphPixel(panel), GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(SystemMenu, AClickOnItsBoxOpensItAndAClickChoosesAnItem) {
    const HWND panel = StatusPanel();
    harness::Script script(session.Clock());
    script.WaitUntil([] { return FindPopupMenu() != nullptr; }, 1000, "the menu").Then([&] {
        // Restore, Move, Size, Minimize: the fourth item.
        const HWND popup = FindPopupMenu();
        // A border of 3, three items of 18 and half an item give y = 66, the middle of the fourth
        // item, which spans 57 to 75.
        Session::Click(popup, POINT{20, 3 + 18 * 3 + 9});
    });
    script.Start();
    ClickOnScreen(BoxCentre(panel, -1));
    PumpDialog(panel);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(sysCommands, (std::vector<UINT>{SC_MOUSEMENU, SC_MINIMIZE}));
    EXPECT_TRUE(IsIconic(panel));
}

TEST_F(SystemMenu, AltSpaceOpensItAndTheKeyboardChoosesAnAppendedItem) {
    const HWND panel = StatusPanel();
    harness::Script script(session.Clock());
    // End goes to the last entry, which is the appended 101, and Return chooses it. Coming from
    // the system menu, it arrives as WM_SYSCOMMAND and not as WM_COMMAND.
    script.Then([] { Session::TypeKey(VK_END); }).Then([] { Session::TypeKey(VK_RETURN); });
    script.Start();
    AltSpace(panel);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(sysCommands, (std::vector<UINT>{SC_KEYMENU, 101}));
}

TEST_F(SystemMenu, TheCaptionShowsWhetherTheWindowIsActive) {
    const HWND first = OpenProgramDialog(5003);
    POINT caption = BoxCentre(first, -1);
    // Moves right from the system menu's box onto the caption's own background.
    caption.x += 40;
    ScreenToClient(first, &caption);
    EXPECT_EQ(Session::PixelAt(first, caption), GetSysColor(COLOR_ACTIVECAPTION));
    // Creating a visible top-level window activates it, which takes the activation from the first
    // without a click.
    const HWND second =
        harness::MakeLogWindow("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 400, 800, 600});
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(Session::PixelAt(first, caption), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(SystemMenu, AMinimisedWindowPaintsItselfAndComesBackByDoubleClickOrMenu) {
    bool paintedIconic = false;
    // Set before the window is made, so that its first paint is answered too. BeginPaint and
    // EndPaint run in both states, since a paint that validates nothing would be asked for again
    // and again.
    harness::Answer(nullptr, WM_PAINT, [&](HWND window, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        if (IsIconic(window) != FALSE) {
            paintedIconic = true;
            RECT all{};
            GetClientRect(window, &all);
            const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
            FillRect(dc, &all, green);
            DeleteObject(green);
        }
        EndPaint(window, &paint);
        return 0;
    });
    const HWND window =
        harness::MakeLogWindow("Iconic", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 350, 250});
    RECT normal{};
    GetWindowRect(window, &normal);
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    session.Pump();
    ASSERT_TRUE(IsIconic(window));
    EXPECT_TRUE(paintedIconic);
    EXPECT_EQ(Session::PixelAt(window, POINT{10, 10}), RGB(0, 255, 0));

    // Two clicks on the same point make the double click that restores an icon.
    Session::Click(window, POINT{10, 10});
    session.Pump();
    Session::Click(window, POINT{10, 10});
    session.Pump();
    EXPECT_FALSE(IsIconic(window));
    RECT restored{};
    GetWindowRect(window, &restored);
    EXPECT_TRUE(EqualRect(&restored, &normal));

    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Keys go to the active window, and minimising may have passed the activation on.
    SetActiveWindow(window);
    harness::Script script(session.Clock());
    // R is the mnemonic of Restore.
    script.Then([] { Session::TypeKey('R'); });
    script.Start();
    // The steps of AltSpace, but with the session's pump, as this window is not a dialog.
    Session::KeyDown(VK_MENU);
    Session::TypeKey(VK_SPACE);
    Session::KeyUp(VK_MENU);
    session.Pump();
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(IsIconic(window));
}

}  // namespace
}  // namespace dialog_test
