// Menus: a dialog's system menu adapted in OnInitDialog keeps its changes after the view is
// gone, a greyed entry cannot be chosen, and loaded menus are destroyed only when no owner has
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../dialog/dialog_fixture.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::Dialog;
using toolkit::Menu;
using toolkit::SystemMenu;
using toolkit_test::DialogTest;

// Menu changes made through short-lived wrapper objects are checked on the platform's own menu
// handles. A dialog adapts its system menu while it is being initialised and records the system
// commands it receives; the tests then read the entries' states or open the menu by keyboard. The
// last test covers loaded menus, whose lifetime depends on whether an owner window was given.
constexpr int kAbout = 3060;

// The status panel's system menu as the program adapts it: an About entry, Maximize greyed.
class AdaptedDialog : public toolkit::ModelessDialog {
  public:
    // Show runs in this class's own constructor body, when sysCommands exists and virtual calls
    // already reach the overrides below.
    AdaptedDialog() : ModelessDialog(8009, static_cast<Dialog*>(nullptr)) { Show(); }
    // Closing here, not in a base destructor, means the overrides and sysCommands are still alive
    // while the window goes.
    ~AdaptedDialog() override { Close(); }

    std::vector<int> sysCommands;

  protected:
    INT_PTR OnInitDialog() override {
        // The wrapper ends with this function, while its changes have to stay in the dialog's
        // menu.
        SystemMenu menu(this);
        menu.AppendSeparator();
        menu.Append(kAbout, "&About...");
        menu.Disable(SC_MAXIMIZE);
        menu.Check(SC_MOVE, 2);
        return 0;
    }
    INT_PTR OnSysCommand(int command) override {
        // Commands are stored unmasked, so a comparison with an SC_ value has to clear the low
        // four bits, which the platform uses itself.
        sysCommands.push_back(command);
        return 0;
    }
};

TEST_F(DialogTest, ASystemMenuMadeInOnInitDialogLeavesItsChangesInTheDialogsMenu) {
    AdaptedDialog dialog;
    const HMENU menu = GetSystemMenu(dialog.GetWindowHandle(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    // The separator is looked up at count - 2, so fewer than two entries would give a negative
    // position.
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(kAbout));
    // A separator is found by position because it has no command id of its own to search for.
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              MF_SEPARATOR);
    char text[32] = "";
    GetMenuStringA(menu, kAbout, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&About...");
    EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
}

TEST_F(DialogTest, AGreyedMaximizeCannotBeChosenAndTheAppendedEntryCan) {
    AdaptedDialog dialog;
    const HWND window = dialog.GetWindowHandle();
    SetActiveWindow(window);
    // Maximize's mnemonic does nothing on a greyed entry; the menu stays until Esc.
    script.Then([] { Session::TypeKey('X'); }).Then([] { Session::TypeKey(VK_ESCAPE); });
    // The steps are queued before the keys are sent, because an open menu runs its own loop inside
    // Pump and the test gets no turn until it closes.
    script.Start();
    Session::KeyDown(VK_MENU);
    Session::TypeKey(VK_SPACE);
    Session::KeyUp(VK_MENU);
    session.Pump();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(std::count_if(dialog.sysCommands.begin(), dialog.sysCommands.end(),
                            [](int command) { return (command & 0xFFF0) == SC_MAXIMIZE; }),
              0);
    EXPECT_FALSE(IsZoomed(window));

    harness::Script choose(session.Clock());
    // A is the mnemonic of the appended "&About..." entry.
    choose.Then([] { Session::TypeKey('A'); });
    choose.Start();
    Session::KeyDown(VK_MENU);
    Session::TypeKey(VK_SPACE);
    Session::KeyUp(VK_MENU);
    session.Pump();
    EXPECT_TRUE(choose.Finished());
    EXPECT_EQ(dialog.sysCommands.back(), kAbout);
}

TEST_F(DialogTest, EnableTakesTheGreyBackAndCheckWithZeroUnchecks) {
    AdaptedDialog dialog;
    // A second wrapper on the same dialog works on the menu that OnInitDialog changed.
    SystemMenu menu(&dialog);
    // -1 is the answer for an entry that does not exist, so anything else means it was found.
    EXPECT_NE(menu.Enable(SC_MAXIMIZE), -1);
    menu.Check(SC_MOVE, 0);
    const HMENU handle = GetSystemMenu(dialog.GetWindowHandle(), FALSE);
    // Both bits are tested because either one keeps an entry from being chosen.
    EXPECT_EQ(GetMenuState(handle, SC_MAXIMIZE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    EXPECT_EQ(GetMenuState(handle, SC_MOVE, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(menu.Disable(4711), -1);  // an id the menu does not hold
}

TEST_F(DialogTest, ALoadedMenuIsDestroyedWithItsObjectOnlyWithoutAnOwner) {
    toolkit::Window frame(SW_SHOW, "Frame", 0, 0, 300, 200, nullptr, nullptr, WS_OVERLAPPEDWINDOW);
    HMENU attached = nullptr;
    {
        Menu menu(toolkit_test::kFileMenu, &frame);
        attached = menu.GetHandle();
        ASSERT_NE(attached, nullptr);
        EXPECT_EQ(GetMenu(frame.GetWindowHandle()), attached);
    }
    // With an owner, the menu outlives its wrapper and stays attached to the frame.
    EXPECT_TRUE(IsMenu(attached));
    EXPECT_EQ(GetMenu(frame.GetWindowHandle()), attached);

    HMENU loose = nullptr;
    {
        // Without an owner nobody else would destroy the menu, so the wrapper does it at the end
        // of this block.
        Menu menu(toolkit_test::kFileMenu, static_cast<toolkit::Window*>(nullptr));
        loose = menu.GetHandle();
        ASSERT_NE(loose, nullptr);
        EXPECT_TRUE(IsMenu(loose));
    }
    EXPECT_FALSE(IsMenu(loose));

    // A menu that cannot be loaded leaves a null handle, and later calls report failure by their
    // results.
    Menu missing(4711, static_cast<toolkit::Window*>(nullptr));
    EXPECT_EQ(missing.GetHandle(), nullptr);
    EXPECT_EQ(missing.Check(9101, 1), static_cast<DWORD>(-1));
    EXPECT_FALSE(missing.Append(9103, "&Print"));
}

}  // namespace
