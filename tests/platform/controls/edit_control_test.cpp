// Edit controls: typing and its notifications, the limit, selection by keys and mouse, the line
// messages of multi-line text, the text block behind EM_GETHANDLE / EM_SETHANDLE, read-only and
// password fields, colours, and scrolling with the control's own scroll bar.
#include <cstring>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "win/kernel.h"

namespace controls_test {

namespace {

using harness::Answer;
using harness::Session;

// ES_AUTOHSCROLL keeps long lines from wrapping, so line counts and indexes depend on the line
// breaks in the text alone.
constexpr DWORD kMultiLine = WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;

// Shared helpers for the edit control tests. The fields made here carry the id 7, which is the
// first number in the expected notifications.
class EditTest : public ControlTest {
  protected:
    // Pumps so that the new field is painted, but leaves the log as it is: a test comparing all
    // notifications also counts any that creation caused.
    HWND MakeEdit(const char* text, DWORD style = WS_BORDER | ES_AUTOHSCROLL,
                  RECT rect = {10, 10, 210, 32}) {
        const HWND edit = Make("Edit", text, style, rect, 7);
        Pump();
        return edit;
    }
    // TypeKey takes virtual key codes, which for letters equal the upper-case characters; a plain
    // 'a' (0x61) would be the numeric keypad's 1. Shift is not pressed, so letters arrive in lower
    // case. Other characters pass unchanged, which suits digits and the space but not punctuation:
    // '.' has the code of VK_DELETE.
    static void Type(const char* keys) {
        for (const char* key = keys; *key != '\0'; ++key) {
            Session::TypeKey(*key >= 'a' && *key <= 'z' ? *key - 'a' + 'A' : *key);
        }
    }
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        // Preset to a value no test expects, so that a message which fails to write its results
        // shows up as a mismatch.
        DWORD start = 99;
        DWORD end = 99;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    static std::string BlockText(HLOCAL block) {
        const auto* bytes = static_cast<const char*>(LocalLock(block));
        std::string text = bytes != nullptr ? std::string(bytes) : std::string("<none>");
        LocalUnlock(block);
        return text;
    }
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndTellsUpdateThenChange) {
    const HWND edit = MakeEdit("");
    SetFocus(edit);
    Pump();
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{7, EN_SETFOCUS}}));
    Clear();
    Type("ab");
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "ab");
    // Two keys give two pairs, with the update told before the change in both.
    EXPECT_EQ(Notifications(),
              (std::vector<Notification>{
                  {7, EN_UPDATE}, {7, EN_CHANGE}, {7, EN_UPDATE}, {7, EN_CHANGE}}));
    EXPECT_EQ(SendMessageA(edit, EM_GETMODIFY, 0, 0), TRUE);
    Session::TypeKey(VK_HOME);
    Type("c");
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "cab");
    // Home put the caret at 0, and the inserted "c" pushed it on to 1.
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{1, 1}));
    SetFocus(parent);
    EXPECT_EQ(Notifications().back(), (Notification{7, EN_KILLFOCUS}));
}

TEST_F(EditTest, TheLimitStopsTypingAndTellsMaxText) {
    const HWND edit = MakeEdit("");
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    SetFocus(edit);
    Type("abcd");
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "abc");
    const std::vector<Notification> heard = Notifications();
    // Three of the four keys fit. Just the "d" is refused, giving one EN_MAXTEXT as the last thing
    // heard.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Notification{7, EN_MAXTEXT}), 1);
    EXPECT_EQ(heard.back(), (Notification{7, EN_MAXTEXT}));
    SendMessageA(edit, EM_SETSEL, 1, 2);
    // The selected "b" makes way first, leaving two characters under a limit of three, so one
    // character of "xyz" fits and the result is "axc".
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("xyz"));
    EXPECT_EQ(Session::TextOf(edit), "axc");
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
}

TEST_F(EditTest, ShiftWithTheArrowsAndAMouseDragSelect) {
    const HWND edit = MakeEdit("hello world");
    SetFocus(edit);
    Session::TypeKey(VK_HOME);
    Session::KeyDown(VK_SHIFT);
    for (int step = 0; step < 5; ++step) {
        Session::TypeKey(VK_RIGHT);
    }
    Session::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 5}));
    // Without pointers the answer comes back packed, the start in the low word and the end in the
    // high word.
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELONG(0, 5));
    // Typing replaces the selection.
    Type("j");
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "j world");

    // The press is left of the first character and the release well past the last, so the drag
    // covers all seven characters of "j world".
    Session::PressMouse(edit, POINT{3, 10});
    Session::MoveMouse(edit, POINT{100, 10});
    Session::MoveMouse(edit, POINT{195, 10});
    Session::ReleaseMouse(edit, POINT{195, 10});
    Pump();
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 7}));
    EXPECT_EQ(GetCapture(), nullptr);
    // A start of -1 drops the selection and leaves the caret at its end, here 7.
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{7, 7}));
    // An end of -1 stands for the end of the text, so this selects 2 to 7.
    SendMessageA(edit, EM_SETSEL, 2, -1);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{2, 7}));
}

TEST_F(EditTest, TheLineMessagesReadMultiLineText) {
    const HWND edit = MakeEdit("first\r\nsecond line\r\n\r\nlast", kMultiLine, {10, 10, 210, 110});
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 4);
    const struct {
        WPARAM line;
        LRESULT index;
    } indices[] = {{0, 0}, {1, 7}, {2, 20}, {3, 22}, {4, -1}};
    for (const auto& test : indices) {
        EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, test.line, 0), test.index) << test.line;
    }
    // EM_LINELENGTH takes a character position, not a line number: 9 lies in "second line", which
    // has 11 characters, and 20 is the empty line.
    const struct {
        WPARAM position;
        LRESULT length;
    } lengths[] = {{0, 5}, {9, 11}, {20, 0}, {24, 4}};
    for (const auto& test : lengths) {
        EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, test.position, 0), test.length)
            << test.position;
    }
    const struct {
        WPARAM line;
        WORD room;
        LRESULT count;
        const char* copied;
    } lines[] = {{1, 4, 4, "seco"}, {1, 50, 11, "second line"}, {2, 50, 0, ""}, {9, 50, 0, ""}};
    for (const auto& test : lines) {
        char buffer[64] = {};
        // EM_GETLINE reads the room available from the first word of the buffer it is about to
        // fill, so this must be written afresh before every call.
        std::memcpy(buffer, &test.room, sizeof test.room);
        const LRESULT count =
            SendMessageA(edit, EM_GETLINE, test.line, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(count, test.count) << test.line;
        // EM_GETLINE adds no closing null, so the length has to come from the count returned.
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count)), test.copied);
    }
    // Everything left unselected on the lines the selection touches.
    SendMessageA(edit, EM_SETSEL, 2, 10);
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 2 + 8);
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, 9, 0), 1);
}

TEST_F(EditTest, ReplaceSelAppendsAtTheCaretAndSetTextReplacesEverything) {
    const HWND edit = MakeEdit("abc");
    SendMessageA(edit, EM_SETSEL, 3, 3);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("def"));
    EXPECT_EQ(Session::TextOf(edit), "abcdef");
    // A single-line field keeps the first line of what it is given.
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("g\r\nh"));
    EXPECT_EQ(Session::TextOf(edit), "abcdefg");
    SetWindowTextA(edit, "new");
    EXPECT_EQ(Session::TextOf(edit), "new");
    // Setting the whole text counts as a fresh start: the modified flag is cleared and the caret
    // returns to the beginning, unlike after EM_REPLACESEL.
    EXPECT_EQ(SendMessageA(edit, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 0}));
}

TEST_F(EditTest, TheTextTravelsInItsBlockThroughGetHandleAndSetHandle) {
    const HWND edit = MakeEdit("ab\r\n", kMultiLine, {10, 10, 210, 110});
    const auto held = reinterpret_cast<HLOCAL>(SendMessageA(edit, EM_GETHANDLE, 0, 0));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(BlockText(held), "ab\r\n");
    // Four characters and the closing null; the block may be larger.
    EXPECT_GE(LocalSize(held), 5u);

    // A loaded file: 1000 bytes in a block of 1001, which the control keeps as it is.
    const std::string file(1000, 'x');
    const HLOCAL loaded = LocalAlloc(LMEM_MOVEABLE, 1001);
    std::memcpy(LocalLock(loaded), file.c_str(), 1001);
    LocalUnlock(loaded);
    // EM_SETHANDLE does not free the block it replaces, so that falls to the caller. From here
    // until the new handle is set the control has no valid text, and nothing may be sent to it in
    // between.
    LocalFree(held);
    SendMessageA(edit, EM_SETHANDLE, reinterpret_cast<WPARAM>(loaded), 0);
    EXPECT_EQ(Session::TextOf(edit), file);
    EXPECT_EQ(SendMessageA(edit, EM_GETHANDLE, 0, 0), reinterpret_cast<LRESULT>(loaded));
    EXPECT_EQ(LocalSize(loaded), 1001u);
    EXPECT_EQ(SendMessageA(edit, EM_GETMODIFY, 0, 0), FALSE);

    // Typing grows the block as the text needs.
    SetFocus(edit);
    // Ctrl+End takes the caret to the end of the text, so that the typed letters are appended.
    Session::KeyDown(VK_CONTROL);
    Session::TypeKey(VK_END);
    Session::KeyUp(VK_CONTROL);
    Type("yz");
    Pump();
    EXPECT_EQ(BlockText(reinterpret_cast<HLOCAL>(SendMessageA(edit, EM_GETHANDLE, 0, 0))),
              file + "yz");
    // 1002 characters and the null. The size is asked through the old handle, which shows that the
    // block grew without its handle changing.
    EXPECT_EQ(LocalSize(loaded), 1003u);

    // An empty file: a block of one byte.
    const HLOCAL empty = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 1);
    SendMessageA(edit, EM_SETHANDLE, reinterpret_cast<WPARAM>(empty), 0);
    LocalFree(loaded);
    EXPECT_EQ(Session::TextOf(edit), "");
    EXPECT_EQ(LocalSize(reinterpret_cast<HLOCAL>(SendMessageA(edit, EM_GETHANDLE, 0, 0))), 1u);
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 1);

    // A single-line field has no block.
    EXPECT_EQ(SendMessageA(MakeEdit("x"), EM_GETHANDLE, 0, 0), 0);
}

TEST_F(EditTest, BackspaceAndDeleteTakeALineBreakWhole) {
    const HWND edit = MakeEdit("a\r\nb", kMultiLine, {10, 10, 210, 110});
    SetFocus(edit);
    // Position 3 is just before "b", after both characters of the break, and Backspace must take
    // the two together.
    SendMessageA(edit, EM_SETSEL, 3, 3);
    Session::TypeKey(VK_BACK);
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "ab");
    Session::TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "a\r\nb");
    // After Enter the caret is again at 3; Left steps over the whole break to 1, and Delete then
    // removes both characters.
    Session::TypeKey(VK_LEFT);
    Session::TypeKey(VK_DELETE);
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "ab");
}

TEST_F(EditTest, AReadOnlyFieldRefusesKeysAndAsksForStaticColours) {
    const HWND edit = MakeEdit("fixed", WS_BORDER | ES_READONLY);
    std::vector<UINT> asked;
    // Both colour questions are recorded and answered with 0. The message is captured by value
    // because the loop variable is gone by the time the handler runs.
    for (const UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
        Answer(parent, message, [&asked, message](HWND, WPARAM, LPARAM) {
            asked.push_back(message);
            return LRESULT{0};
        });
    }
    // MakeEdit has already painted the field before the handlers were in place, so a repaint is
    // forced to make it ask again.
    InvalidateRect(edit, nullptr, TRUE);
    SetFocus(edit);
    Type("x");
    Session::TypeKey(VK_BACK);
    Pump();
    EXPECT_EQ(Session::TextOf(edit), "fixed");
    // Without this, a field that asked for no colours at all would pass the check below.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(std::count(asked.begin(), asked.end(), WM_CTLCOLOREDIT), 0);
}

TEST_F(EditTest, AFieldPaintsInTheColoursItsParentGives) {
    const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    // The answer must be in place before MakeEdit, which pumps and so paints the field.
    Answer(parent, WM_CTLCOLOREDIT,
           [&](HWND, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(yellow); });
    const HWND edit = MakeEdit("");
    EXPECT_EQ(Pixel(edit, 100, 10), RGB(255, 255, 0));
    // The sunken edge around it.
    EXPECT_EQ(Pixel(edit, 0, 0), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(edit, 1, 1), RGB(0, 0, 0));
    // The field is 200 by 22 pixels, so this is its last pixel, on the light side of the edge.
    EXPECT_EQ(Pixel(edit, 199, 21), RGB(255, 255, 255));
    // The field goes first, because the parent hands out this brush whenever the field paints.
    DestroyWindow(edit);
    DeleteObject(yellow);
}

TEST_F(EditTest, APasswordFieldShowsStarsAndKeepsTheText) {
    // All three fields are 100 by 22 pixels and differ just in their position and text, so they
    // can be compared pixel by pixel at the same coordinates.
    const HWND password = MakeEdit("abc", WS_BORDER | ES_PASSWORD, {10, 10, 110, 32});
    const HWND stars = MakeEdit("***", WS_BORDER, {10, 50, 110, 72});
    const HWND empty = MakeEdit("", WS_BORDER, {10, 90, 110, 112});
    EXPECT_EQ(Session::TextOf(password), "abc");
    EXPECT_EQ(SendMessageA(password, EM_GETPASSWORDCHAR, 0, 0), '*');
    int differences = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(Pixel(password, x, y), Pixel(stars, x, y)) << x << "," << y;
            differences += Pixel(stars, x, y) != Pixel(empty, x, y) ? 1 : 0;
        }
    }
    // Guards against an empty success: if neither field drew its text, the two would match as
    // well.
    EXPECT_GT(differences, 15);  // three stars are shown
}

TEST_F(EditTest, AMultiLineFieldScrollsWithAScrollBarOfItsOwn) {
    std::string text;
    for (int line = 0; line < 20; ++line) {
        text += "line " + std::to_string(line) + "\r\n";
    }
    const HWND edit = MakeEdit(text.c_str(), kMultiLine | WS_VSCROLL, {10, 10, 210, 90});
    // The scroll bar is a child window of the edit control.
    const HWND bar = GetWindow(edit, GW_CHILD);
    ASSERT_NE(bar, nullptr);
    RECT barRect{};
    GetClientRect(bar, &barRect);
    EXPECT_EQ(barRect.right, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SetFocus(edit);
    Session::KeyDown(VK_CONTROL);
    Session::TypeKey(VK_END);
    Session::KeyUp(VK_CONTROL);
    Pump();
    const LRESULT first = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(first, 10);
    // The bar's position counts lines, the same unit as the first visible line.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), first);
    Session::Click(bar, POINT{8, 4});  // the up arrow
    Pump();
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), first - 1);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), first - 1);
    EXPECT_EQ(GetFocus(), edit);
}

// The range of the horizontal bar follows the widest line through typing and deleting.
TEST_F(EditTest, TheHorizontalRangeFollowsTheWidestLine) {
    const std::string wide(60, 'w');
    const HWND edit = MakeEdit(("short\r\n" + wide + "\r\nend").c_str(),
                               kMultiLine | WS_HSCROLL | ES_AUTOHSCROLL, {10, 10, 110, 90});
    HWND horizontal = nullptr;
    for (HWND bar = GetWindow(edit, GW_CHILD); bar != nullptr; bar = GetWindow(bar, GW_HWNDNEXT)) {
        RECT area{};
        GetClientRect(bar, &area);
        // Tells the bars apart by shape: the horizontal one is wider than it is high.
        if (area.right > area.bottom) {
            horizontal = bar;
        }
    }
    ASSERT_NE(horizontal, nullptr);
    const auto rangeEnd = [&] {
        int low = 0;
        int high = 0;
        GetScrollRange(horizontal, SB_CTL, &low, &high);
        return high;
    };
    const int wideEnd = rangeEnd();
    EXPECT_GT(wideEnd, 100);

    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    // The key makes "short" into "ashort", far narrower than the 60 letters of the next line, so
    // the range must not move.
    Session::TypeKey('A');  // a short line stays narrower
    Pump();
    EXPECT_EQ(rangeEnd(), wideEnd);

    SendMessageA(edit, EM_SETSEL, 0, 0);
    // 120 wide letters go in front of "ashort", which makes the first line the widest. The caret
    // stays behind them, so the next key lands in that line.
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>((wide + wide).c_str()));
    Pump();
    const int widerEnd = rangeEnd();
    EXPECT_GT(widerEnd, wideEnd + 100);
    Session::TypeKey('B');  // into the widest line, which grows
    Pump();
    EXPECT_GT(rangeEnd(), widerEnd);

    // Taking the widest line away makes the range shrink again.
    SendMessageA(edit, EM_SETSEL, 0, static_cast<LPARAM>(2 * wide.size() + 7));
    // The selection ends at 2 * 60 + 7 = 127: the 120 letters, the typed "b" and "ashort". The
    // break stays, and the line of 60 is the widest again.
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
    Pump();
    EXPECT_EQ(rangeEnd(), wideEnd);
}

}  // namespace

}  // namespace controls_test
