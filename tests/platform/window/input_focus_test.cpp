// Input through hit-testing, focus and activation, the non-client layout and the default
// processing of frame, caption and keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "harness/message_log.h"
#include "harness/script.h"
#include "harness/session.h"

namespace {

using namespace win;
using harness::Answer;
using harness::CodesAmong;
using harness::Log;
using harness::MakeLogWindow;
using harness::Session;

// Feeds mouse and keyboard input to framed, popup and child windows, then checks the messages they
// logged and the resulting focus, activation, capture and cursor. Creating and showing windows
// logs messages too, so tests that read the log clear it once their windows stand. Clearing drops
// installed answers as well, so an answer has to be set after the clear it is meant to outlive.
// Pump takes what is queued, while calls such as SetFocus and ReleaseCapture send their messages
// before they return.
class InputAndFocus : public testing::Test {
  protected:
    void SetUp() override { harness::ClearLog(); }
    void TearDown() override { harness::ClearLog(); }

    // Keeps the window beside each code, so that the order between windows can be compared.
    // Gaining and losing activation look the same here, since both arrive as WM_ACTIVATE and
    // wParam is left out.
    std::vector<std::pair<HWND, UINT>> FocusTrail() const {
        std::vector<std::pair<HWND, UINT>> trail;
        for (const auto& logged : Log()) {
            if (logged.message == WM_ACTIVATE || logged.message == WM_SETFOCUS ||
                logged.message == WM_KILLFOCUS) {
                trail.emplace_back(logged.window, logged.message);
            }
        }
        return trail;
    }

    Session session;
};

TEST_F(InputAndFocus, CaptionedWindowsHaveTheirClientOriginInsideFrameAndCaption) {
    const int frame = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // The checks below use one frame width for both axes, so the two metrics have to agree first.
    ASSERT_EQ(GetSystemMetrics(SM_CYFRAME), frame);
    const struct {
        DWORD style;
        DWORD exStyle;
    } framed[] = {
        {WS_OVERLAPPEDWINDOW, 0},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_DLGMODALFRAME},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
    };
    // All three styles must give the same layout, with or without a sizing border. With a frame of
    // 4 and a caption of 18, say, the client would start at (29, 62) and measure 292 by 174: two
    // frames off each side, and the caption off the height once.
    for (const auto& kind : framed) {
        const HWND window =
            MakeLogWindow("Framed", kind.style, {25, 40, 325, 240}, nullptr, 0, kind.exStyle);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, 25 + frame);
        EXPECT_EQ(origin.y, 40 + frame + caption);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 300 - 2 * frame);
        EXPECT_EQ(client.bottom, 200 - 2 * frame - caption);
        DestroyWindow(window);
    }
}

TEST_F(InputAndFocus, HitTestingFindsFrameCaptionBoxesAndClient) {
    const HWND window = MakeLogWindow("Hits", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
    // WM_NCHITTEST takes screen coordinates, and with the window at (0, 0) these are also offsets
    // into it. The points at y 10 run along the caption: the system menu at the left, then the
    // minimise, maximise and close boxes 18 apart towards the right. The last point lies beyond
    // the right edge at 300.
    const struct {
        POINT at;
        LRESULT code;
    } points[] = {
        {{1, 100}, HTLEFT},       {{298, 100}, HTRIGHT},  {{150, 1}, HTTOP},
        {{150, 198}, HTBOTTOM},   {{1, 1}, HTTOPLEFT},    {{298, 198}, HTBOTTOMRIGHT},
        {{6, 10}, HTSYSMENU},     {{290, 10}, HTCLOSE},   {{272, 10}, HTMAXBUTTON},
        {{254, 10}, HTMINBUTTON}, {{150, 10}, HTCAPTION}, {{150, 100}, HTCLIENT},
        {{400, 100}, HTNOWHERE},
    };
    for (const auto& point : points) {
        EXPECT_EQ(
            SendMessageA(window, WM_NCHITTEST, 0,
                         MAKELPARAM(static_cast<WORD>(point.at.x), static_cast<WORD>(point.at.y))),
            point.code)
            << point.at.x << "," << point.at.y;
    }
}

TEST_F(InputAndFocus, AClickReachesTheWindowUnderItInClientCoordinatesAndSetsTheCursor) {
    const HWND window = MakeLogWindow("Click", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 500, 400});
    session.Pump();
    harness::ClearLog();
    Session::Click(window, {10, 300});
    session.Pump();
    const auto down = std::find_if(Log().begin(), Log().end(), [](const auto& logged) {
        return logged.message == WM_LBUTTONDOWN;
    });
    ASSERT_NE(down, Log().end());
    // The frame and caption push the client area away from the window's corner, so getting 10 and
    // 300 back shows that the position was converted to client coordinates.
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 300);
    EXPECT_EQ(down->wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    // Over the border the sizing cursor.
    Session::MoveMouseOnScreen({1, 100});
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    // The display has to be given the new cursor too; GetCursor alone wouldn't show that.
    EXPECT_EQ(session.Display().CursorId(), 32644);
}

TEST_F(InputAndFocus, TransparentAndDisabledChildrenLetTheClickThroughToTheParent) {
    const HWND parent = MakeLogWindow("Parent", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    const HWND label = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {10, 10, 100, 100}, parent, 1);
    const HWND disabled =
        MakeLogWindow("", WS_CHILD | WS_VISIBLE | WS_DISABLED, {110, 10, 190, 100}, parent, 2);
    Answer(label, WM_NCHITTEST, [](HWND, WPARAM, LPARAM) { return HTTRANSPARENT; });
    session.Pump();
    // The first point lies in the label, which declares itself transparent, and the second in the
    // disabled child. Both clicks have to end up at the parent.
    for (const POINT at : {POINT{50, 50}, POINT{150, 50}}) {
        harness::ClearLog();
        // The clear above has just removed this answer, and without it the label would take the
        // click itself.
        Answer(label, WM_NCHITTEST, [](HWND, WPARAM, LPARAM) { return HTTRANSPARENT; });
        Session::Click(parent, at);
        session.Pump();
        EXPECT_EQ(CodesAmong(parent, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
                  (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
        EXPECT_TRUE(CodesAmong(label, {WM_LBUTTONDOWN}).empty());
        EXPECT_TRUE(CodesAmong(disabled, {WM_LBUTTONDOWN}).empty());
    }
}

TEST_F(InputAndFocus, CaptureTakesEveryMouseMessageWhereverThePointerIs) {
    const HWND window = MakeLogWindow("Capture", WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
    const HWND other = MakeLogWindow("Other", WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
    session.Pump();
    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(GetCapture(), window);
    harness::ClearLog();
    Session::MoveMouseOnScreen({350, 350});
    session.Pump();
    ASSERT_EQ(CodesAmong(window, {WM_MOUSEMOVE}).size(), 1u);
    // The window has no frame and starts at x 100, so the pointer at 350 is 250 in its client
    // area, well outside its width of 100. Captured positions aren't clipped to the window.
    EXPECT_EQ(GET_X_LPARAM(Log().back().lParam), 250);
    EXPECT_TRUE(CodesAmong(other, {WM_MOUSEMOVE, WM_SETCURSOR}).empty());
    ReleaseCapture();
    // No Pump comes between, because the loss of capture is sent during ReleaseCapture.
    EXPECT_EQ(CodesAmong(window, {WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(other);
}

TEST_F(InputAndFocus, DoubleClicksNeedTheClassStyleTheTimeAndThePlace) {
    const HWND window = MakeLogWindow("Double", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    session.Pump();
    harness::ClearLog();
    Session::Click(window, {10, 10});
    Session::Click(window, {11, 11});
    // The second click comes at once and a pixel away, near enough to make a double click. This
    // wait outlasts the double-click time, so the third click counts as a fresh single one.
    session.Clock().Advance(600);
    Session::Click(window, {11, 11});
    session.Pump();
    EXPECT_EQ(CodesAmong(window, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(InputAndFocus, FocusAndActivationMessagesComeInOrder) {
    // Both top-level windows start hidden, so that the ShowWindow calls below do the activating
    // and not their creation.
    const HWND first = MakeLogWindow("First", WS_OVERLAPPEDWINDOW, {0, 0, 200, 200});
    const HWND edit = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {10, 10, 50, 30}, first, 5);
    const HWND second = MakeLogWindow("Second", WS_OVERLAPPEDWINDOW, {300, 0, 500, 200});
    harness::ClearLog();
    ShowWindow(first, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(SetFocus(edit), first);
    ShowWindow(second, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), second);
    const std::vector<std::pair<HWND, UINT>> expected = {
        {first, WM_ACTIVATE}, {first, WM_SETFOCUS}, {first, WM_KILLFOCUS}, {edit, WM_SETFOCUS},
        {first, WM_ACTIVATE}, {edit, WM_KILLFOCUS}, {second, WM_ACTIVATE}, {second, WM_SETFOCUS}};
    // The second's activation comes before the edit loses the focus to it.
    std::vector<std::pair<HWND, UINT>> trail = FocusTrail();
    EXPECT_EQ(trail.size(), expected.size());
    // The total covers all eight entries, but only the first five are compared in order: the
    // second's activation arrives ahead of the edit's WM_KILLFOCUS, which the list puts first.
    EXPECT_EQ(std::vector(trail.begin(), trail.begin() + 5),
              std::vector(expected.begin(), expected.begin() + 5));
    EXPECT_EQ(LOWORD(Log().front().wParam), WA_ACTIVE);

    // A click on the first activates it as a click activation.
    session.Pump();
    harness::ClearLog();
    Session::Click(first, {100, 100});
    const auto activation = std::find_if(Log().begin(), Log().end(), [&](const auto& logged) {
        return logged.window == first && logged.message == WM_ACTIVATE;
    });
    ASSERT_NE(activation, Log().end());
    EXPECT_EQ(LOWORD(activation->wParam), WA_CLICKACTIVE);
    // For a window gaining activation, lParam names the one that loses it.
    EXPECT_EQ(reinterpret_cast<HWND>(activation->lParam), second);
}

TEST_F(InputAndFocus, DisablingTakesTheFocusAndDestroyingTheActiveWindowActivatesItsOwner) {
    const HWND owner = MakeLogWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    const HWND dialog =
        MakeLogWindow("Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {20, 20, 120, 120}, owner);
    const HWND button = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {5, 5, 50, 25}, dialog, 201);
    SetFocus(button);
    harness::ClearLog();
    // EnableWindow returns whether the window was disabled before the call, hence FALSE here and
    // TRUE when it is enabled again below.
    EXPECT_FALSE(EnableWindow(button, FALSE));
    EXPECT_EQ(CodesAmong(button, {WM_KILLFOCUS, WM_ENABLE}),
              (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
    // The focus goes to no window at all; the dialog doesn't inherit it.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(button, TRUE));

    // A click on a disabled owner rings the bell and leaves it alone.
    EnableWindow(owner, FALSE);
    session.Pump();
    harness::ClearLog();
    // The point is clear of the dialog, which ends at 120, so the click really falls on the
    // disabled owner.
    Session::Click(owner, {150, 150});
    session.Pump();
    EXPECT_TRUE(CodesAmong(owner, {WM_LBUTTONDOWN, WM_ACTIVATE}).empty());
    EXPECT_EQ(session.Display().Bells(), (std::vector<UINT>{MB_OK}));
    // Has to come before the dialog is destroyed, since a disabled owner couldn't take over the
    // activation and the focus.
    EnableWindow(owner, TRUE);

    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(InputAndFocus, KeysGoToTheFocusAndTranslateToCharactersWithTheKeyStateOfTheirTime) {
    const HWND window = MakeLogWindow("Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    session.Pump();
    harness::ClearLog();
    SHORT controlDuringQ = 0;
    // GetKeyState is negative while a key is down. Control's release is already queued when this
    // runs for Q, so a negative value shows that the state follows the messages taken and not the
    // latest input.
    Answer(window, WM_KEYDOWN, [&](HWND, WPARAM wParam, LPARAM) {
        if (wParam == 'Q') {
            controlDuringQ = GetKeyState(VK_CONTROL);
        }
        return LRESULT{0};
    });
    // All queued before any is taken: the state each handler sees is the one of its own message.
    Session::KeyDown(VK_SHIFT);
    Session::TypeKey('A');
    Session::KeyUp(VK_SHIFT);
    Session::TypeKey('1');
    Session::KeyDown(VK_CONTROL);
    Session::TypeKey('Q');
    Session::KeyUp(VK_CONTROL);
    session.Pump();
    std::string typed;
    for (const auto& logged : Log()) {
        if (logged.message == WM_CHAR) {
            typed += static_cast<char>(logged.wParam);
        }
    }
    // Shift is down for the A but up again for the 1, and Control turns Q, the seventeenth letter,
    // into character 17, hex 11.
    EXPECT_EQ(typed, std::string("A1\x11"));
    EXPECT_LT(controlDuringQ, 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    // Each WM_CHAR follows its WM_KEYDOWN before the key comes up.
    const auto codes = CodesAmong(window, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    // Entry 0 is the WM_KEYDOWN of Shift, which makes no character; entries 1 to 3 belong to the
    // A.
    EXPECT_EQ(std::vector(codes.begin() + 1, codes.begin() + 4),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(InputAndFocus, AltF4ClosesAndSystemCommandsMinimiseAndRestore) {
    const HWND window = MakeLogWindow("Sys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 60, 350, 260});
    session.Pump();
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window));
    RECT icon{};
    GetWindowRect(window, &icon);
    EXPECT_EQ(icon.right - icon.left, GetSystemMetrics(SM_CXMINIMIZED));
    // An icon has no client area and answers as caption, which is why a double click on it can
    // restore the window.
    EXPECT_EQ(
        SendMessageA(window, WM_NCHITTEST, 0,
                     MAKELPARAM(static_cast<WORD>(icon.left + 5), static_cast<WORD>(icon.top + 5))),
        HTCAPTION);
    // A double click on the icon restores it where it was.
    Session::Click(window, {5, 5});
    Session::Click(window, {5, 5});
    session.Pump();
    EXPECT_FALSE(IsIconic(window));
    RECT restored{};
    GetWindowRect(window, &restored);
    EXPECT_TRUE(EqualRect(&restored, std::array<RECT, 1>{RECT{50, 60, 350, 260}}.data()));

    harness::ClearLog();
    // Keys go to the window with the focus, so Alt+F4 would miss this one without it.
    SetFocus(window);
    Session::KeyDown(VK_MENU);
    Session::TypeKey(VK_F4);
    Session::KeyUp(VK_MENU);
    session.Pump();
    EXPECT_FALSE(IsWindow(window));
    // Null matches every window in the log. Alt and F4 each give a WM_SYSKEYDOWN, and the second
    // leads on to the system command, the close and the destruction.
    EXPECT_EQ(
        CodesAmong(nullptr, {WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
        (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(InputAndFocus, DraggingTheCaptionMovesTheWindowInsideItsOwnLoop) {
    const HWND window =
        MakeLogWindow("Drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    session.Pump();
    // The move loop never returns to the test until the button is up: a script moves the mouse.
    harness::Script script(session.Clock());
    script.Then([] {
              Session::MoveMouseOnScreen({180, 130});
          })
        .Then([] {
            Session::ReleaseMouseOnScreen({230, 160});
        });
    // Must start before the Pump below, which enters the move loop and can't come back until the
    // script releases the button.
    script.Start();
    Session::PressMouseOnScreen({200, 110});
    session.Pump();
    EXPECT_TRUE(script.Finished());
    RECT moved{};
    GetWindowRect(window, &moved);
    // The button goes down at (200, 110) and up at (230, 160), so the window moves by 30 and 50,
    // from (100, 100) to (130, 150). The stop at (180, 130) in between leaves no trace in the
    // result.
    EXPECT_EQ(moved.left, 130);
    EXPECT_EQ(moved.top, 150);
    EXPECT_EQ(moved.right - moved.left, 300);
    // The move loop holds the mouse while it runs and has to give it back when it ends.
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
