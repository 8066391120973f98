// Asking for attention (FlashWindow, FlashWindowEx) until the next activation, a window's own
// icon (WM_SETICON) shown before its class icon, and the question an icon is asked before it
// opens (WM_QUERYOPEN), on the headless display.
#include <gtest/gtest.h>

#include "harness/message_log.h"
#include "harness/session.h"

namespace {

using namespace win;
using harness::Answer;
using harness::CodesAmong;
using harness::MakeLogWindow;
using harness::Session;

// Drives real windows on a headless display and judges each call by two records: what the display
// holds for a window and the log of messages the windows received. The log lives outside the
// fixture, so it is cleared before and after each test, and clearing it also drops the answers a
// test has installed. Which window is active decides much of the outcome, so the tests create
// their windows in a deliberate order and assert the active one before they go on.
class AttentionAndIcons : public testing::Test {
  protected:
    void SetUp() override { harness::ClearLog(); }
    void TearDown() override { harness::ClearLog(); }

    // Looks the window up with at(), so a handle the display doesn't know throws and fails the
    // test where a plain false could pass unnoticed.
    bool WantsAttention(HWND window) {
        return session.Display().Windows().at(window).wantsAttention;
    }

    // Count and timeout stay zero, so the flags alone decide what happens. The result is the
    // caption's look before the call, not success.
    BOOL Flash(HWND window, DWORD flags) {
        FLASHWINFO info{sizeof(FLASHWINFO), window, flags, 0, 0};
        return FlashWindowEx(&info);
    }

    Session session;
};

TEST_F(AttentionAndIcons, AWindowNotInFrontAsksUntilItIsActivated) {
    const HWND panel = MakeLogWindow("Panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 160});
    // Shown last, so it takes the activation and leaves the panel behind it, which is the state
    // the cases below need.
    const HWND other = MakeLogWindow("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 10, 500, 160});
    ASSERT_EQ(GetActiveWindow(), other);
    const struct {
        const char* name;
        DWORD flags;
        bool asks;
    } cases[] = {
        {"the tray", FLASHW_TRAY, true},
        {"all, until in front", FLASHW_ALL | FLASHW_TIMERNOFG, true},
        {"the caption alone", FLASHW_CAPTION, false},
    };
    // The stop at the end of each round matters: the caption row comes last, and without it would
    // still see the request left by the row before. FLASHW_ALL includes the tray bit, which the
    // caption row lacks.
    for (const auto& flash : cases) {
        SCOPED_TRACE(flash.name);
        Flash(panel, flash.flags);
        EXPECT_EQ(WantsAttention(panel), flash.asks);
        Flash(panel, FLASHW_STOP);
        EXPECT_FALSE(WantsAttention(panel)) << "stopped";
    }
    // The last case left the panel stopped, so it has to ask afresh before activation can be seen
    // to end it.
    Flash(panel, FLASHW_ALL | FLASHW_TIMERNOFG);
    SetActiveWindow(other);
    EXPECT_TRUE(WantsAttention(panel)) << "another window's activation leaves it asking";
    SetActiveWindow(panel);
    EXPECT_FALSE(WantsAttention(panel)) << "its own ends it";
}

TEST_F(AttentionAndIcons, TheActiveWindowIsAskedNothingUnlessMinimised) {
    const HWND panel = MakeLogWindow("Panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 160});
    ASSERT_EQ(GetActiveWindow(), panel);
    Flash(panel, FLASHW_ALL | FLASHW_TIMERNOFG);
    EXPECT_FALSE(WantsAttention(panel));
    // SW_SHOWMINIMIZED leaves the panel active although it is now an icon, so being active and
    // being in front come apart here.
    ShowWindow(panel, SW_SHOWMINIMIZED);
    ASSERT_EQ(GetActiveWindow(), panel);
    Flash(panel, FLASHW_ALL | FLASHW_TIMERNOFG);
    EXPECT_TRUE(WantsAttention(panel)) << "an active icon is not in front";
    // The panel is already the active window, so its asking has to end with the restore, without
    // waiting for another window to give up the activation.
    ShowWindow(panel, SW_RESTORE);
    EXPECT_FALSE(WantsAttention(panel)) << "restored, it is";
    EXPECT_EQ(GetFocus(), panel) << "and it has the keyboard back";
}

TEST_F(AttentionAndIcons, FlashWindowTurnsTheCaptionOverAndBack) {
    const HWND panel = MakeLogWindow("Panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 160});
    MakeLogWindow("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 10, 500, 160});
    EXPECT_EQ(FlashWindow(panel, TRUE), FALSE) << "drawn inactive before";
    EXPECT_EQ(FlashWindow(panel, TRUE), TRUE) << "drawn active by the first flash";
    EXPECT_TRUE(WantsAttention(panel));
    // Two flashes have brought the caption back to inactive, so this returns FALSE. Were it to
    // turn the caption over like the others, the next call would return TRUE.
    EXPECT_EQ(FlashWindow(panel, FALSE), FALSE);
    EXPECT_EQ(FlashWindow(panel, TRUE), FALSE) << "FALSE gave the caption its true look";
    EXPECT_EQ(FlashWindow(nullptr, TRUE), FALSE);
    // The caption is drawn active at this point, so a call that got past the size check would
    // return TRUE; FALSE therefore shows that it was turned down.
    FLASHWINFO wrongSize{sizeof(FLASHWINFO) - 1, panel, FLASHW_ALL, 0, 0};
    EXPECT_EQ(FlashWindowEx(&wrongSize), FALSE);
    EXPECT_EQ(FlashWindowEx(nullptr), FALSE);
}

TEST_F(AttentionAndIcons, AWindowsOwnIconComesBeforeItsClassIcon) {
    const HWND window = MakeLogWindow("Icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 160});
    // Two different stock icons, so that each answer tells which slot it came from. They are
    // shared system icons and need no destroying.
    const HICON own = LoadIconA(nullptr, IDI_QUESTION);
    const HICON small = LoadIconA(nullptr, IDI_EXCLAMATION);
    EXPECT_EQ(SendMessageA(window, WM_QUERYDRAGICON, 0, 0), 0) << "the log class has none";
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(own)), 0);
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(own));
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
    // With both slots filled the big icon wins. The small one is used once the big one is taken
    // away below, and the class icon comes last.
    EXPECT_EQ(SendMessageA(window, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(own));
    // A zero handle empties the slot, and the reply still hands back the icon that was in it.
    EXPECT_EQ(SendMessageA(window, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(own))
        << "the previous one";
    EXPECT_EQ(SendMessageA(window, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(small));
}

TEST_F(AttentionAndIcons, AnIconIsAskedBeforeItOpensAndMayRefuse) {
    const HWND window = MakeLogWindow("Icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 160});
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    Answer(window, WM_QUERYOPEN, [](HWND, WPARAM, LPARAM) -> LRESULT { return FALSE; });
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsIconic(window)) << "refused";
    // Also removes the refusing answer installed above; otherwise the second restore would be
    // refused like the first.
    harness::ClearLog();
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(window)) << "the default answer opens it";
    // The question has to come before the size change, since a refusal must leave the icon as it
    // is.
    EXPECT_EQ(CodesAmong(window, {WM_QUERYOPEN, WM_SIZE}),
              (std::vector<UINT>{WM_QUERYOPEN, WM_SIZE}));
    harness::ClearLog();
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(CodesAmong(window, {WM_QUERYOPEN}).empty()) << "only an icon is asked";
}

TEST_F(AttentionAndIcons, AnIconOfTheHeadlessDesktopHasItsCaptionUnderIt) {
    const HWND window = MakeLogWindow("Panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 160});
    // Finds the caption windows by ownership, as no call hands out their handles. It searches anew
    // each time because they come and go with the icon.
    const auto titles = [&] {
        std::vector<HWND> found;
        for (const auto& [handle, shown] : session.Display().Windows()) {
            if (handle != window && shown.visible && GetWindow(handle, GW_OWNER) == window) {
                found.push_back(handle);
            }
        }
        return found;
    };
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_EQ(titles().size(), 1u);
    RECT icon{};
    RECT title{};
    GetWindowRect(window, &icon);
    GetWindowRect(titles()[0], &title);
    EXPECT_EQ(title.top, icon.bottom);
    // Halving whole numbers can round the two centres differently, hence the tolerance of one
    // pixel.
    EXPECT_NEAR((title.left + title.right) / 2, (icon.left + icon.right) / 2, 1);
    const LONG before = title.right - title.left;
    SetWindowTextA(window, "Panel with a longer caption");
    GetWindowRect(titles()[0], &title);
    EXPECT_GT(title.right - title.left, before) << "it follows the caption";
    EXPECT_NE(GetActiveWindow(), titles()[0]) << "never active";
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(titles().empty());
    // Minimised again so that the window is destroyed while still an icon: the caption window then
    // has to go with its owner, without a restore to remove it.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_EQ(titles().size(), 1u);
    DestroyWindow(window);
    EXPECT_TRUE(titles().empty());
}

}  // namespace
