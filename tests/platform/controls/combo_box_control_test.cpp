// Combo boxes: the CB_ messages reaching the list and the field, the drop-down list as a pop-up
// window of its own chosen from by mouse and keys, edit changes, and the simple combo box.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "control_fixture.h"

namespace controls_test {

namespace {

using harness::Session;

// Shared helpers for the combo box tests. The combo boxes made here carry the id 4, which is why
// the expected notifications read {4, code}.
class ComboBoxTest : public ControlTest {
  protected:
    // The rectangle holds edges, so the control asks for 150 by 140 pixels; for the drop-down
    // styles that height is room for the list, not for the field. Lines go in one by one, so
    // without CBS_SORT their indexes follow the order given.
    HWND MakeCombo(DWORD style, const std::vector<const char*>& lines) {
        const HWND combo = Make("ComboBox", "", style | WS_VSCROLL, {10, 10, 160, 150}, 4);
        for (const char* line : lines) {
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        }
        // Pumping comes before clearing: what creation and filling leave pending is delivered
        // first and then wiped, so a test starts from an empty log.
        Pump();
        Clear();
        return combo;
    }
    // The combo box's drop-down list: the one visible top-level window besides the parent.
    HWND DroppedList() const {
        // The parent is a WS_POPUP window, so the windows beside it are the top-level ones. A list
        // that exists but is hidden is passed over, which makes the result null while the list is
        // closed.
        for (HWND window = GetWindow(parent, GW_HWNDFIRST); window != nullptr;
             window = GetWindow(window, GW_HWNDNEXT)) {
            if (window != parent && IsWindowVisible(window) != FALSE) {
                return window;
            }
        }
        return nullptr;
    }
    // Searches direct children and compares the class name with its case. The buffer cuts names to
    // 15 characters, so a longer class name would not be found.
    static HWND FindWindowChild(HWND window, const char* className) {
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char name[16] = {};
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) == className) {
                return child;
            }
        }
        return nullptr;
    }
    // Keeps the order and the repeats of what was heard, so both the sequence and the count of the
    // chosen codes can be checked.
    static std::vector<Notification> Only(const std::vector<Notification>& heard,
                                          const std::vector<WORD>& codes) {
        std::vector<Notification> kept;
        for (const Notification& notification : heard) {
            if (std::find(codes.begin(), codes.end(), notification.code) != codes.end()) {
                kept.push_back(notification);
            }
        }
        return kept;
    }
};

TEST_F(ComboBoxTest, TheFieldFollowsItsFontAndNothingIsLeftBelowIt) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"red", "green"});
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    // The field is painted at its old height first; otherwise there would be no old pixels below
    // the smaller one for the last check to catch.
    UpdateWindow(parent);
    RECT before{};
    GetWindowRect(combo, &before);
    LOGFONTA small{};
    // A negative height asks for the height of the characters themselves, without the internal
    // leading of the cell.
    small.lfHeight = -8;
    std::snprintf(small.lfFaceName, sizeof small.lfFaceName, "MS Sans Serif");
    const HFONT font = CreateFontIndirectA(&small);
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    UpdateWindow(parent);
    RECT after{};
    GetWindowRect(combo, &after);
    EXPECT_LT(after.bottom - after.top, before.bottom - before.top);
    // The parent's own background just below the smaller field, under the button too.
    POINT below{after.right - 5, after.bottom + 1};
    // GetWindowRect answers in screen coordinates while Pixel wants those of the parent's client
    // area.
    ScreenToClient(parent, &below);
    EXPECT_EQ(Pixel(parent, below.x, below.y), RGB(255, 255, 255));
    // WM_SETFONT lends the font without giving it away, so the control goes before the font it
    // draws with.
    DestroyWindow(combo);
    DeleteObject(font);
}

TEST_F(ComboBoxTest, TheMessagesReachTheListAndTheField) {
    const HWND combo = MakeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL, {"red", "green", "blue"});
    RECT field{};
    GetWindowRect(combo, &field);
    EXPECT_LT(field.bottom - field.top, 40);  // the window is the field; the list drops below
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(Session::TextOf(combo), "green");
    char buffer[16] = {};
    // The count returned leaves out the closing null: 4 for "blue", though five bytes are written.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "blue");
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 0, 0), 3);
    // Starting at -1 searches from the first line. The match is by beginning and ignores case, so
    // "BL" finds "blue" at index 2.
    EXPECT_EQ(
        SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BL")),
        2);
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("r")),
              0);
    EXPECT_EQ(Session::TextOf(combo), "red");
    SetWindowTextA(combo, "purple");
    EXPECT_EQ(Session::TextOf(combo), "purple");
    // The low word is the start and the high word the end, so 1 and 4 mark "urp" in "purple".
    SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(1, 4));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);
    // With room for two characters the third key is refused: the field ends as "ab" with two
    // updates and two changes. The log has not been cleared since MakeCombo, so those counts also
    // show that the SetWindowTextA calls reported no edit.
    SendMessageA(combo, CB_LIMITTEXT, 2, 0);
    SetWindowTextA(combo, "");
    SetFocus(combo);
    for (const int key : {'A', 'B', 'C'}) {
        Session::TypeKey(key);
    }
    Pump();
    EXPECT_EQ(Session::TextOf(combo), "ab");
    EXPECT_EQ(Only(Notifications(), {CBN_EDITCHANGE}).size(), 2u);
    EXPECT_EQ(Only(Notifications(), {CBN_EDITUPDATE}).size(), 2u);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Session::TextOf(combo), "");
}

TEST_F(ComboBoxTest, TheButtonDropsATopLevelListAndAClickChoosesALine) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"one", "two", "three"});
    RECT client{};
    GetClientRect(combo, &client);
    // Five pixels in from the right edge, halfway down, lies on the drop-down button.
    Session::Click(combo, POINT{client.right - 5, client.bottom / 2});
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(Only(Notifications(), {CBN_DROPDOWN}),
              (std::vector<Notification>{{4, CBN_DROPDOWN}}));
    const HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE)) & WS_CHILD, 0u);
    EXPECT_EQ(GetActiveWindow(), parent);  // the list never takes the activation
    RECT dropped{};
    GetWindowRect(list, &dropped);
    RECT field{};
    GetWindowRect(combo, &field);
    EXPECT_EQ(dropped.top, field.bottom);
    EXPECT_EQ(dropped.left, field.left);
    RECT line{};
    // The line's rectangle is in the list's own client coordinates, so it can be handed straight
    // to the mouse helpers aimed at the list.
    SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&line));
    Clear();
    Session::MoveMouse(list, POINT{line.left + 5, line.top + 2});
    Pump();
    Session::Click(list, POINT{line.left + 5, line.top + 2});
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(IsWindowVisible(list), FALSE);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Session::TextOf(combo), "three");
    // The whole log is compared, so this fixes the order too: the choice is confirmed, the list
    // closes, and the change is told last.
    EXPECT_EQ(Notifications(),
              (std::vector<Notification>{{4, CBN_SELENDOK}, {4, CBN_CLOSEUP}, {4, CBN_SELCHANGE}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, AClickOutsideTheListClosesItWithoutChoosing) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"one", "two"});
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    const HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT line{};
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line));
    Session::MoveMouse(list, POINT{line.left + 5, line.top + 2});  // hovering moves the mark
    Pump();
    Clear();
    // The parent's client area is 400 by 300, so this point is near its lower right corner, away
    // from the field and the list.
    Session::Click(parent, POINT{390, 290});
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Notifications(),
              (std::vector<Notification>{{4, CBN_SELENDCANCEL}, {4, CBN_CLOSEUP}}));
}

TEST_F(ComboBoxTest, KeysStepTheChoiceAndOpenAndCloseTheList) {
    const HWND combo = MakeCombo(CBS_DROPDOWNLIST, {"one", "two", "three"});
    SetFocus(combo);
    Pump();
    Clear();
    Session::TypeKey(VK_DOWN);
    Session::TypeKey(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Session::TextOf(combo), "two");
    EXPECT_EQ(Notifications(), std::vector<Notification>(2, Notification{4, CBN_SELCHANGE}));
    // While closed, the control leaves keys such as Enter and Escape to a dialog; once dropped it
    // must claim them, as they then accept or cancel the list.
    EXPECT_EQ(SendMessageA(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
    Session::TypeKey(VK_F4);
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_NE(SendMessageA(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
    Session::TypeKey(VK_DOWN);
    Session::TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Session::TextOf(combo), "three");
    // The search goes on after "three", the last line, and comes round to "one" at the top.
    SendMessageA(combo, WM_CHAR, 'o', 0);  // the next line beginning with the letter
    EXPECT_EQ(Session::TextOf(combo), "one");
}

TEST_F(ComboBoxTest, ASimpleComboBoxShowsItsListBeneathTheField) {
    const HWND combo = MakeCombo(CBS_SIMPLE, {"alpha", "beta"});
    // Here the list is a child of the combo box, so DroppedList, which looks at top-level windows,
    // would not find it.
    const HWND list = FindWindowChild(combo, "ListBox");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(IsWindowVisible(list), FALSE);
    RECT line{};
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line));
    Session::Click(list, POINT{line.left + 5, line.top + 2});
    Pump();
    EXPECT_EQ(Session::TextOf(combo), "beta");
    // Filtering leaves out whatever else the click reports, but still requires exactly one
    // selection change.
    EXPECT_EQ(Only(Notifications(), {CBN_SELCHANGE}),
              (std::vector<Notification>{{4, CBN_SELCHANGE}}));
}

}  // namespace

}  // namespace controls_test
