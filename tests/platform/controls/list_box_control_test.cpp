// List boxes: lines added, inserted, sorted, found and deleted; selection by keys, type-ahead and
// mouse with their notifications; scrolling with the list's own scroll bar; folder listings.
#include <fstream>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "temp_folder.h"

namespace controls_test {

namespace {

using harness::Session;

// Shared helpers for the list box tests. The lists made here carry the id 3, which is the first
// number in the expected notifications.
class ListBoxTest : public ControlTest {
  protected:
    // Fills the list in the order given, then pumps and clears the log, so that a test hears just
    // what its own steps cause. The default rectangle is 120 by 100 pixels.
    HWND MakeList(DWORD style, const std::vector<const char*>& lines,
                  RECT rect = {10, 10, 130, 110}) {
        const HWND list = Make("ListBox", "", WS_BORDER | WS_VSCROLL | style, rect, 3);
        for (const char* line : lines) {
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        }
        Pump();
        Clear();
        return list;
    }
    static std::vector<std::string> Lines(HWND list) {
        std::vector<std::string> lines;
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        // The index is compared as a signed number, so an error count of -1 gives no lines rather
        // than an endless run.
        for (WPARAM index = 0; static_cast<LRESULT>(index) < count; ++index) {
            // LB_GETTEXTLEN leaves out the closing null that LB_GETTEXT writes, so the buffer has
            // one character more, which is taken off again afterwards.
            std::string text(
                static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, index, 0)) + 1, '\0');
            SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
            text.pop_back();
            lines.push_back(text);
        }
        return lines;
    }
    static LRESULT Send(HWND list, UINT message, WPARAM wParam, const char* text) {
        return SendMessageA(list, message, wParam, reinterpret_cast<LPARAM>(text));
    }
};

TEST_F(ListBoxTest, LinesAreAddedInsertedSortedFoundAndDeleted) {
    const HWND list = MakeList(LBS_SORT, {});
    // The returned index shows where sorting put the line: "Apple" goes in front of "pear", and
    // "fig" between the two at 1.
    EXPECT_EQ(Send(list, LB_ADDSTRING, 0, "pear"), 0);
    EXPECT_EQ(Send(list, LB_ADDSTRING, 0, "Apple"), 0);
    EXPECT_EQ(Send(list, LB_ADDSTRING, 0, "fig"), 1);
    EXPECT_EQ(Send(list, LB_INSERTSTRING, 1, "kiwi"), 1);  // inserting never sorts
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Apple", "kiwi", "fig", "pear"}));
    // The search begins on the line after the start and goes round at the end, so -1 means from
    // the top. With start 2 the empty text matches the next line, 3. LB_FINDSTRING matches
    // beginnings and LB_FINDSTRINGEXACT whole lines, both ignoring case.
    const struct {
        UINT message;
        WPARAM start;
        const char* text;
        LRESULT found;
    } finds[] = {
        {LB_FINDSTRING, static_cast<WPARAM>(-1), "F", 2},
        {LB_FINDSTRING, 2, "", 3},
        {LB_FINDSTRING, 3, "ap", 0},  // round from the end
        {LB_FINDSTRING, static_cast<WPARAM>(-1), "x", LB_ERR},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "FIG", 2},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "fi", LB_ERR},
    };
    for (const auto& test : finds) {
        EXPECT_EQ(Send(list, test.message, test.start, test.text), test.found) << test.text;
    }
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);  // the selection stays on "fig"
    // Deleting the selected line itself leaves nothing selected, rather than passing the selection
    // to a neighbour.
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    char buffer[16] = {};
    // Two lines remain, so index 7 is out of range for all three messages.
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(Send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), "p"), 1);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(Notifications().empty());  // the program's own changes are not reported
}

TEST_F(ListBoxTest, KeysAndTypeAheadMoveTheSelectionAndTellSelChange) {
    const HWND list = MakeList(LBS_NOTIFY, {"one", "two", "three", "four", "five", "six", "seven",
                                            "eight", "nine", "ten"});
    SetFocus(list);
    Pump();
    Clear();
    // A page is one line less than the lines the list shows whole.
    const LRESULT rows = (100 - 4) / SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    // The steps build on one another, so their order matters: from "one" at 0 the first 't' finds
    // "two" at 1, and the second goes on to "three" at 2.
    const struct {
        int key;
        LRESULT selected;
    } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, 9}, {VK_UP, 8},
                 {VK_HOME, 0}, {'T', 1},     {'T', 2},    {VK_NEXT, 2 + rows - 1}};
    for (const auto& step : steps) {
        // Type-ahead works on characters, so the letter is sent as WM_CHAR straight to the list,
        // while the other steps go in as key presses.
        if (step.key == 'T') {
            SendMessageA(list, WM_CHAR, 't', 0);
        } else {
            Session::TypeKey(step.key);
        }
        Pump();
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), step.selected) << step.key;
    }
    // The log is not cleared between the steps, so the eight entries stand for one report per
    // step.
    EXPECT_EQ(Notifications(), std::vector<Notification>(8, Notification{3, LBN_SELCHANGE}));
    // Without LBS_NOTIFY the parent hears nothing of it.
    const HWND quiet = MakeList(0, {"a", "b"}, {150, 10, 250, 110});
    SetFocus(quiet);
    // Clearing after the focus has moved leaves the log to the key press alone.
    Clear();
    Session::TypeKey(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessageA(quiet, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(ListBoxTest, AClickSelectsTheLineUnderItAndADoubleClickIsTold) {
    const HWND list = MakeList(LBS_NOTIFY, {"alpha", "beta", "gamma", "delta"});
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT line{};
    SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&line));
    EXPECT_EQ(line.bottom - line.top, height);
    const POINT inside{line.left + 10, line.top + height / 2};
    Session::Click(list, inside);
    Pump();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), list);
    // The press gives the list the focus before it selects the line, and the parent hears of both
    // in that order.
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{3, LBN_SETFOCUS}, {3, LBN_SELCHANGE}}));
    Clear();
    // A second click at the same point straight after the first counts as a double-click. The line
    // is already selected, so no further LBN_SELCHANGE comes.
    Session::Click(list, inside);
    Pump();
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{3, LBN_DBLCLK}}));
    // The selected line in the highlight colour.
    EXPECT_EQ(Pixel(list, line.right - 2, line.top + 1), RGB(0, 0, 128));
}

TEST_F(ListBoxTest, TheListScrollsWithItsOwnScrollBar) {
    std::vector<std::string> names;
    for (int index = 0; index < 30; ++index) {
        names.push_back("line " + std::to_string(index));
    }
    // These pointers refer to the text held in names, so they are taken once that vector is
    // complete; adding to it later could move the strings and leave them dangling.
    std::vector<const char*> lines;
    for (const std::string& name : names) {
        lines.push_back(name.c_str());
    }
    const HWND list = MakeList(0, lines);
    const HWND bar = GetWindow(list, GW_CHILD);
    ASSERT_NE(bar, nullptr);
    // Selecting by message scrolls the line into view. The top line can be 25 at most, and it must
    // be past 15 because the list is too low to show ten lines.
    SendMessageA(list, LB_SETCURSEL, 25, 0);
    const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    EXPECT_GT(top, 15);
    EXPECT_LE(top, 25);
    // The bar's position is the index of the top line, so the two must move together.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), top);
    RECT barRect{};
    GetClientRect(bar, &barRect);
    Session::Click(bar, POINT{8, barRect.bottom - 4});  // the down arrow
    Pump();
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), top + 1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), top + 1);
}

TEST_F(ListBoxTest, DirListsTheMatchingFilesThenTheFolders) {
    quorvel::testing::TempFolder folder;
    for (const char* name : {"b.TXT", "a.txt", "c.log"}) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the folder is listed.
        std::ofstream(folder.File(name)) << "x";
    }
    std::filesystem::create_directory(folder.Path() / "sub");
    const HWND list = MakeList(0, {});
    const std::string pattern = folder.File("*.txt");
    // LB_DIR answers with the index of the last line added, so 3 stands for four lines. The list
    // has no LBS_SORT, so the order comes from LB_DIR itself. "b.TXT" matches the pattern in spite
    // of its case, and "c.log" is left out.
    EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(pattern.c_str())),
              3);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a.txt", "b.TXT", "[..]", "[sub]"}));
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // DDL_EXCLUSIVE leaves the ordinary files out. The two folder lines remain, and the last of
    // them has index 1.
    EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE,
                           reinterpret_cast<LPARAM>(pattern.c_str())),
              1);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"[..]", "[sub]"}));
    const std::string missing = folder.File("none/*");
    // The folder "none" was not created, so there is nothing to list and the message fails.
    EXPECT_EQ(SendMessageA(list, LB_DIR, 0, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
}

TEST_F(ListBoxTest, AListPaintsInTheColoursOfCtlColorListBox) {
    const HBRUSH cyan = CreateSolidBrush(RGB(0, 255, 255));
    // Set before MakeList, whose pumping paints the list and asks for the colour.
    harness::Answer(parent, WM_CTLCOLORLISTBOX,
                    [&](HWND, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(cyan); });
    const HWND list = MakeList(0, {"a"});
    // Well below the single line, where the brush alone fills the list.
    EXPECT_EQ(Pixel(list, 50, 60), RGB(0, 255, 255));
    // The list is destroyed before the brush that the parent supplies for painting it.
    DestroyWindow(list);
    DeleteObject(cyan);
}

}  // namespace

}  // namespace controls_test
