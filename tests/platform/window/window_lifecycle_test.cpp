// Creation and destruction: the messages a window sees, in their order, and what is left of a
// window afterwards.
#include <gtest/gtest.h>

#include "harness/message_log.h"
#include "harness/session.h"

namespace {

using namespace win;
using harness::Answer;
using harness::Codes;
using harness::CodesAmong;
using harness::Log;
using harness::MakeLogWindow;

// Checks a window's life from both ends: which messages creation and destruction send and in which
// order, what a refusal leads to, and how calls behave on a handle that is gone. The tests make
// windows of the harness's log class, read what the log recorded, and use Answer to handle chosen
// messages themselves. Creation and destruction send their messages directly, so the log can be
// read with no pump in between. The log is shared, so the fixture clears it around each test, and
// some tests clear it again after their own setup.
class WindowLifecycle : public testing::Test {
  protected:
    void SetUp() override { harness::ClearLog(); }
    void TearDown() override { harness::ClearLog(); }

    harness::Session session;
};

TEST_F(WindowLifecycle, TopLevelCreationSendsItsMessagesInOrderWithTheCreationParameter) {
    int parameter = 42;
    void* seen = nullptr;
    // WM_CREATE arrives before CreateWindowExA returns, so there is no handle yet to set the
    // answer for; null stands in for it.
    Answer(nullptr, WM_CREATE, [&](HWND window, WPARAM, LPARAM lParam) {
        seen = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        // The default answer lets the creation go on; -1 here would end it.
        return DefWindowProcA(window, WM_CREATE, 0, lParam);
    });
    const HWND window = CreateWindowExA(0, harness::LogClass(), "Plot", WS_OVERLAPPEDWINDOW, 100,
                                        120, 380, 200, nullptr, nullptr, nullptr, &parameter);
    ASSERT_NE(window, nullptr);
    // WM_GETMINMAXINFO comes before WM_NCCREATE, so a window procedure cannot count on anything it
    // sets up in WM_NCCREATE when its first message arrives.
    EXPECT_EQ(Codes(window), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE,
                                                WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(seen, &parameter);
    EXPECT_EQ(harness::Session::TextOf(window), "Plot");
    EXPECT_FALSE(IsWindowVisible(window));

    // WM_SIZE and WM_MOVE carry the client size and the client origin on the screen.
    const auto& size = Log()[4];
    // Positions 4 and 5 in the log follow from the list checked above. The width of 380 includes
    // the frame on both sides, so the client area is two frames narrower.
    EXPECT_EQ(LOWORD(static_cast<UINT_PTR>(size.lParam)), 380 - 2 * GetSystemMetrics(SM_CXFRAME));
    const auto& move = Log()[5];
    // The window sits at 100, 120. Its client origin lies one frame in from the left, and a frame
    // plus the caption down from the top.
    EXPECT_EQ(GET_X_LPARAM(move.lParam), 100 + GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(GET_Y_LPARAM(move.lParam),
              120 + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(WindowLifecycle, ChildCreationHasNoMinMaxAndAVisibleOneIsShownLast) {
    const HWND parent = MakeLogWindow("Parent", WS_POPUP, {0, 0, 200, 100});
    harness::ClearLog();
    // For a child the number after the parent is its control id, read back below through GWLP_ID.
    const HWND child = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {10, 10, 60, 30}, parent, 7);
    ASSERT_NE(child, nullptr);
    // WM_GETMINMAXINFO is asked for but not expected, so the check fails if a child does receive
    // it.
    EXPECT_EQ(CodesAmong(child, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                 WM_MOVE, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                 WM_SHOWWINDOW}));
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 7);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), child);
}

TEST_F(WindowLifecycle, RefusalInNcCreateOrCreateFailsTheCreationAndFreesTheWindow) {
    // One row for each way to refuse: the message, the answer that refuses it, and the end
    // messages the half-made window still gets. A window refused at WM_NCCREATE gets no
    // WM_DESTROY, only WM_NCDESTROY; after -1 from WM_CREATE both come.
    const struct {
        UINT refusedMessage;
        LRESULT answer;
        std::vector<UINT> endMessages;
    } cases[] = {
        {WM_NCCREATE, FALSE, {WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_DESTROY, WM_NCDESTROY}},
    };
    for (const auto& refusal : cases) {
        harness::ClearLog();
        Answer(nullptr, refusal.refusedMessage,
               [&](HWND, WPARAM, LPARAM) { return refusal.answer; });
        EXPECT_EQ(MakeLogWindow("No", WS_OVERLAPPED, {0, 0, 200, 100}), nullptr);
        ASSERT_FALSE(Log().empty());
        // The creation returned null, so the refused window's handle can be learned only from the
        // log.
        const HWND refused = Log().front().window;
        EXPECT_FALSE(IsWindow(refused));
        EXPECT_EQ(CodesAmong(refused, {WM_DESTROY, WM_NCDESTROY}), refusal.endMessages);
    }
}

TEST_F(WindowLifecycle, CreationFailsForAnUnknownClassOrADeadParent) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    const HWND parent = MakeLogWindow("Parent", WS_POPUP, {0, 0, 100, 100});
    DestroyWindow(parent);
    // A child needs a living parent: the handle of a destroyed one is refused just as null is on
    // the next line.
    EXPECT_EQ(MakeLogWindow("", WS_CHILD, {0, 0, 10, 10}, parent), nullptr);
    EXPECT_EQ(MakeLogWindow("", WS_CHILD, {0, 0, 10, 10}, nullptr), nullptr);
}

TEST_F(WindowLifecycle, DestructionTakesOwnedWindowsFirstThenParentBeforeChildrenAndNcDestroyLast) {
    const HWND owner = MakeLogWindow("Owner", WS_OVERLAPPEDWINDOW, {0, 0, 300, 200});
    const HWND child = MakeLogWindow("", WS_CHILD, {0, 0, 50, 50}, owner, 1);
    const HWND grandchild = MakeLogWindow("", WS_CHILD, {0, 0, 10, 10}, child, 2);
    // The owner passed is a child, but ownership goes to the top-level window above it, so this
    // popup belongs to owner and is destroyed with it.
    const HWND owned = MakeLogWindow("Owned", WS_POPUP, {10, 10, 100, 100}, child);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    harness::ClearLog();
    ASSERT_TRUE(DestroyWindow(owner));

    // Window and message are kept as pairs in one list, because the order between windows is what
    // is tested.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& logged : Log()) {
        if (logged.message == WM_DESTROY || logged.message == WM_NCDESTROY) {
            order.emplace_back(logged.window, logged.message);
        }
    }
    // The owned window is finished before owner gets its WM_DESTROY. Inside the tree WM_DESTROY
    // runs downwards, so a parent hears of it while its children still exist, and WM_NCDESTROY
    // runs back up, from grandchild to owner.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},   {owned, WM_NCDESTROY},    {owner, WM_DESTROY},
        {child, WM_DESTROY},   {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
        {child, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (const HWND gone : {owner, child, grandchild, owned}) {
        EXPECT_FALSE(IsWindow(gone));
    }
}

TEST_F(WindowLifecycle, AWindowDestroyingItselfInItsOwnHandlerIsSafe) {
    const HWND window = MakeLogWindow("Self", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
    int destroys = 0;
    Answer(window, WM_COMMAND, [](HWND self, WPARAM, LPARAM) {
        DestroyWindow(self);
        // The handler goes on after its window is gone; every call on it fails.
        EXPECT_FALSE(IsWindow(self));
        EXPECT_EQ(SendMessageA(self, WM_USER, 0, 0), 0);
        // This value has to reach the sender although the window died while the message was being
        // handled, as the check for 5 below shows.
        return LRESULT{5};
    });
    Answer(window, WM_DESTROY, [&](HWND self, WPARAM, LPARAM) {
        ++destroys;
        EXPECT_FALSE(DestroyWindow(self));  // already on its way out
        return LRESULT{0};
    });
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, 3052, 0), 5);
    // The DestroyWindow call made inside WM_DESTROY must not start a second round, so the handler
    // runs once.
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(IsWindow(window));
    // The window was shown and never pumped, so the pump has to get by without a window that may
    // still have been owed a paint.
    EXPECT_TRUE(session.Pump());
}

TEST_F(WindowLifecycle, ADestroyedHandleFailsEveryCallAsThePlatformDoes) {
    const HWND window = MakeLogWindow("Gone", WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
    const HWND child = MakeLogWindow("", WS_CHILD, {0, 0, 10, 10}, window, 3);
    DestroyWindow(window);
    // Starting values that show whether a failed call writes. GetWindowTextA still leaves an empty
    // string, so the x disappears, while ClientToScreen leaves the point alone, so its 5 stays.
    char text[8] = "x";
    RECT rect{1, 2, 3, 4};
    POINT point{5, 6};
    EXPECT_FALSE(IsWindow(window));
    // Nobody destroyed the child by name; it went with its parent.
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_FALSE(SetWindowTextA(window, "again"));
    EXPECT_FALSE(GetWindowRect(window, &rect));
    EXPECT_FALSE(GetClientRect(window, &rect));
    EXPECT_FALSE(ClientToScreen(window, &point));
    EXPECT_EQ(point.x, 5);
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_FALSE(SetWindowPos(window, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(MoveWindow(window, 0, 0, 1, 1, TRUE));
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
    // Calls that return a value and not success answer 0 or null on a dead handle, which a caller
    // cannot tell from a real 0 by the result alone.
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 1), 0);
    EXPECT_EQ(GetParent(child), nullptr);
    EXPECT_EQ(GetWindow(window, GW_CHILD), nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_EQ(SetFocus(window), nullptr);
    EXPECT_EQ(SetActiveWindow(window), nullptr);
    EXPECT_EQ(SetTimer(window, 2, 985, nullptr), 0u);
    EXPECT_FALSE(KillTimer(window, 2));
    EXPECT_FALSE(InvalidateRect(window, nullptr, TRUE));
    EXPECT_FALSE(UpdateWindow(window));
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(SetCapture(window), nullptr);
    // The failed SetCapture must not leave the dead handle behind as the capture window.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetClassLongPtrA(window, GCL_STYLE), 0u);
    MSG message{};
    // GetMessageA has three kinds of result: positive for a message, 0 for WM_QUIT and -1 for an
    // error such as a bad window handle. A loop that only tests for nonzero would take this -1 for
    // a message.
    EXPECT_EQ(GetMessageA(&message, window, 0, 0), -1);
}

TEST_F(WindowLifecycle, WindowLongsAndExtraBytesReadBackAndStayInsideTheirBytes) {
    const HWND window = MakeLogWindow("Longs", WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
    // The result is the previous value, and extra bytes start as 0. A failed call gives 0 too, so
    // the read that follows is what proves the write. The number needs 37 bits, so a 32-bit store
    // would lose its top.
    EXPECT_EQ(SetWindowLongPtrA(window, 0, 0x1234567890), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, 0), 0x1234567890);
    // Takes bytes 8 to 15, the last place where a whole 8-byte word fits into the 16.
    EXPECT_EQ(SetWindowLongPtrA(window, 8, 7), 0);
    EXPECT_EQ(GetWindowLongA(window, 8), 7);
    // The class gives 16 extra bytes: a word reaching past them is refused, not written.
    EXPECT_EQ(SetWindowLongPtrA(window, 12, 99), 0);
    // A word at 12 would need bytes 12 to 19, four too many.
    EXPECT_EQ(GetWindowLongPtrA(window, 12), 0);
    // A negative index that names no window field is refused, not taken as an offset in front of
    // the extra bytes.
    EXPECT_EQ(SetWindowLongPtrA(window, -100, 1), 0);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 77);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & WS_THICKFRAME,
              WS_THICKFRAME);
    harness::ClearLog();
    SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG>(WS_POPUP));
    // A change of style is announced before and after it happens, and nothing else is sent for it.
    EXPECT_EQ(Codes(window), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    // WS_POPUP is the top bit of 32, so as a LONG it is negative and widens with its sign; the
    // cast to DWORD keeps just the 32 bits to compare.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), WS_POPUP);
}

TEST_F(WindowLifecycle, ClassesAreFoundByInstanceOrGloballyAndStayWhileWindowsUseThem) {
    WNDCLASSA description{};
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = reinterpret_cast<HINSTANCE>(0x1000);
    description.lpszClassName = "My Window";
    description.style = CS_HREDRAW | CS_VREDRAW;
    const ATOM atom = RegisterClassA(&description);
    ASSERT_NE(atom, 0);
    EXPECT_EQ(RegisterClassA(&description), 0);  // the name is taken for this instance
    WNDCLASSA found{};
    // A class without CS_GLOBALCLASS is hidden from other instances. The next lookup uses the
    // right instance and a name in other letter case, which does match.
    EXPECT_FALSE(GetClassInfoA(reinterpret_cast<HINSTANCE>(0x2000), "My Window", &found));
    ASSERT_TRUE(GetClassInfoA(description.hInstance, "my window", &found));
    EXPECT_EQ(found.style, CS_HREDRAW | CS_VREDRAW);

    WNDCLASSA global = description;
    global.lpszClassName = "AnalogMeter";
    global.style = CS_GLOBALCLASS;
    global.hInstance = reinterpret_cast<HINSTANCE>(0x3000);
    ASSERT_NE(RegisterClassA(&global), 0);
    // The creating instance is 0x1000 while the class was registered by 0x3000; CS_GLOBALCLASS is
    // what lets it be found.
    const HWND meter = CreateWindowExA(0, "AnalogMeter", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                       nullptr, description.hInstance, nullptr);
    ASSERT_NE(meter, nullptr);
    char name[32];
    // The result counts the 11 letters of the name without the closing zero.
    EXPECT_EQ(GetClassNameA(meter, name, sizeof name), 11);
    EXPECT_STREQ(name, "AnalogMeter");
    // Refused while the meter window exists; the same call succeeds once it is destroyed.
    EXPECT_FALSE(UnregisterClassA("AnalogMeter", nullptr));
    DestroyWindow(meter);
    EXPECT_TRUE(UnregisterClassA("AnalogMeter", nullptr));
    // The atom from the registration works in place of the name.
    EXPECT_TRUE(UnregisterClassA(MAKEINTATOM(atom), description.hInstance));
}

}  // namespace
