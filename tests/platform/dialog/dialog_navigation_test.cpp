// IsDialogMessageA's keyboard interface on the status panel's template and on a small one with
// groups, a label and an edit field.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using namespace win;

class DialogNavigation : public DialogFixture {};

int FocusedId() {
    return GetDlgCtrlID(GetFocus());
}

// Focus begins on the dialog window itself, so the first Tab enters the order at 201. The sixth
// step shows the wrap from 206 back to 201. The backward walk starts where the forward one ended,
// so its first step wraps from 201 to 206.
TEST_F(DialogNavigation, TabAndShiftTabWalkTheStatusPanelsButtonsRound) {
    const HWND dialog = OpenProgramDialog(8009);
    ASSERT_EQ(GetFocus(), dialog);  // its WM_INITDIALOG answers 0 and sets no focus
    std::vector<int> forward;
    for (int step = 0; step < 6; ++step) {
        Type(dialog, VK_TAB);
        forward.push_back(FocusedId());
    }
    EXPECT_EQ(forward, (std::vector<int>{201, 202, 204, 205, 206, 201}));
    std::vector<int> backward;
    for (int step = 0; step < 2; ++step) {
        TypeWith(dialog, VK_SHIFT, VK_TAB);
        backward.push_back(FocusedId());
    }
    EXPECT_EQ(backward, (std::vector<int>{206, 205}));
}

// The first Enter and Escape are typed while the dialog itself has the focus, so they send the
// plain ids 1 and 2. Escape sends IDCANCEL although no item has that id, which the assertion above
// it pins down. Two Tabs then reach 202, and Enter sends that id instead of IDOK.
TEST_F(DialogNavigation, EnterAndEscapeOfTheStatusPanelSendOneTwoOrTheFocusedButton) {
    const HWND dialog = OpenProgramDialog(8009);
    ASSERT_EQ(GetDlgItem(dialog, IDCANCEL), nullptr);
    Type(dialog, VK_RETURN);
    Type(dialog, VK_ESCAPE);
    Type(dialog, VK_TAB);
    Type(dialog, VK_TAB);
    Type(dialog, VK_RETURN);
    EXPECT_EQ(Commands(), (std::vector<int>{IDOK, IDCANCEL, 202}));
}

TEST_F(DialogNavigation, MnemonicsWorkWithAltAndAlonePlainInADialog) {
    const HWND dialog = OpenProgramDialog(8009);
    TypeWith(dialog, VK_MENU, 'P');
    Type(dialog, 'H');
    Type(dialog, 'Q');  // no item has it
    EXPECT_EQ(Commands(), (std::vector<int>{202, 205}));
}

// WS_GROUP marks where a group starts, which gives three: the label with the field, the radio
// buttons 31 to 33, and OK with Extra. Only the first radio button has WS_TABSTOP, so Tab walks
// 20, 31, IDOK, 40 and the arrows do the rest. The label must stay directly before the field,
// because its mnemonic passes the focus on to the next control.
resource::DialogTemplate GroupsTemplate() {
    constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    return MakeTemplate(
        kPopup, RECT{10, 10, 200, 120},
        {MakeDialogItem("Static", "&Name:", WS_GROUP, -1, {5, 5, 40, 13}),
         MakeDialogItem("Edit", "Meier", WS_TABSTOP, 20, {45, 5, 150, 17}),
         MakeDialogItem("Button", "Inj 1", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 31,
                        {5, 25, 80, 37}),
         MakeDialogItem("Button", "Inj 2", BS_AUTORADIOBUTTON, 32, {5, 40, 80, 52}),
         MakeDialogItem("Button", "Inj 3", BS_AUTORADIOBUTTON, 33, {5, 55, 80, 67}),
         MakeDialogItem("Button", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, IDOK,
                        {5, 80, 55, 94}),
         MakeDialogItem("Button", "&Extra", BS_PUSHBUTTON | WS_TABSTOP, 40, {60, 80, 110, 94})});
}

// Starting from 31, three Downs give 32, 33 and then 31 again, as the group wraps at its end. Up
// goes back over the same edge to 33, and Right acts like Down and returns to 31.
TEST_F(DialogNavigation, ArrowsGoRoundTheGroupAndCheckAutomaticRadioButtons) {
    const HWND dialog = OpenDialog(GroupsTemplate());
    SetFocus(GetDlgItem(dialog, 31));
    std::vector<int> visited;
    for (const int key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT}) {
        Type(dialog, key);
        visited.push_back(FocusedId());
    }
    EXPECT_EQ(visited, (std::vector<int>{32, 33, 31, 33, 31}));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 31), BST_CHECKED) << "the button reached last";
    EXPECT_EQ(IsDlgButtonChecked(dialog, 33), BST_UNCHECKED) << "the group holds one check";
}

TEST_F(DialogNavigation, ALabelsMnemonicLeadsToTheFieldWhichKeepsItsPlainLetters) {
    const HWND dialog = OpenDialog(GroupsTemplate());
    SetFocus(GetDlgItem(dialog, 31));
    TypeWith(dialog, VK_MENU, 'N');
    EXPECT_EQ(FocusedId(), 20);
    EXPECT_TRUE(SelectsAllItsText(GetDlgItem(dialog, 20)));
    Type(dialog, 'E');  // typed into the field, not Extra's mnemonic
    EXPECT_EQ(FocusedId(), 20);
    EXPECT_TRUE(Commands().empty());
    // With Alt held the key is a mnemonic even while the field has the focus, so this time Extra
    // is pressed. The list holds just 40, which shows that the plain letter sent no command.
    TypeWith(dialog, VK_MENU, 'E');
    EXPECT_EQ(Commands(), std::vector<int>{40});
}

LRESULT ButtonType(HWND dialog, int id) {
    return static_cast<LRESULT>(
        static_cast<DWORD>(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK);
}

TEST_F(DialogNavigation, TheDefaultButtonsLookFollowsAFocusedPushButtonAndEnterPressesIt) {
    const HWND dialog = OpenDialog(GroupsTemplate());
    // The answer packs two values: the default id in the low word and DC_HASDEFID in the high
    // word.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SetFocus(GetDlgItem(dialog, 20));
    Type(dialog, VK_RETURN);  // from the field: the default button
    Type(dialog, VK_TAB);     // radio group
    Type(dialog, VK_TAB);     // OK
    Type(dialog, VK_TAB);     // Extra
    EXPECT_EQ(FocusedId(), 40);
    EXPECT_EQ(ButtonType(dialog, 40), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(dialog, IDOK), BS_PUSHBUTTON);
    Type(dialog, VK_RETURN);  // the focused push button
    // Leaving Extra for a control that is no push button gives the look back to OK, since focus
    // moves only the look and the stored default id is still IDOK.
    Type(dialog, VK_TAB);     // back to the field
    EXPECT_EQ(FocusedId(), 20);
    EXPECT_EQ(ButtonType(dialog, IDOK), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(dialog, 40), BS_PUSHBUTTON);
    // One command per Enter and none for the four Tabs, so moving the focus presses nothing.
    EXPECT_EQ(Commands(), (std::vector<int>{IDOK, 40}));

    // The focus is in the field here, so the look changes because of the new default id alone.
    SendMessageA(dialog, DM_SETDEFID, 40, 0);
    EXPECT_EQ(ButtonType(dialog, 40), BS_DEFPUSHBUTTON);
    EXPECT_EQ(ButtonType(dialog, IDOK), BS_PUSHBUTTON);
}

TEST_F(DialogNavigation, ADisabledButtonIsNotPressedAndTheBellRings) {
    const HWND dialog = OpenDialog(GroupsTemplate());
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    SetFocus(GetDlgItem(dialog, 20));
    // Bells rung while the dialog was being opened must not count, as the test expects exactly one
    // from the Enter below.
    session.Display().ForgetBells();
    Type(dialog, VK_RETURN);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(session.Display().Bells().size(), 1u);
}

// The message is a Tab that the dialog would handle if it were its own. FALSE tells a message loop
// to translate and dispatch the message itself.
TEST_F(DialogNavigation, MessagesOfOtherWindowsAreLeftToTheCaller) {
    const HWND dialog = OpenDialog(GroupsTemplate());
    const HWND other = OpenDialog(GroupsTemplate());
    MSG message{other, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_FALSE(IsDialogMessageA(dialog, &message));
    EXPECT_FALSE(IsDialogMessageA(dialog, nullptr));
}

// With 32 disabled, the group step from 31 lands on 33. With OK hidden, the tab step from 31
// passes it and lands on 40. A null start means the first tab stop going forward (20) and the last
// going backward (40).
TEST_F(DialogNavigation, TabAndGroupOrderSkipHiddenAndDisabledControls) {
    const HWND dialog = OpenDialog(GroupsTemplate());
    EnableWindow(GetDlgItem(dialog, 32), FALSE);
    ShowWindow(GetDlgItem(dialog, IDOK), SW_HIDE);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, 31), FALSE), GetDlgItem(dialog, 33));
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 31), FALSE), GetDlgItem(dialog, 40));
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), GetDlgItem(dialog, 20));
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, 40));
}

}  // namespace
}  // namespace dialog_test
