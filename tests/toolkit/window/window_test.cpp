// Toolkit windows: the class, the link between object and window, dispatch to the handlers and
// their defaults, painting through the drawing operations, and cursors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/message_log.h"
#include "harness/session.h"
#include "test_application.h"
#include "toolkit/drawing/brush.h"
#include "toolkit/drawing/pen.h"
#include "toolkit/window/window.h"

namespace {

using namespace win;
using toolkit::Window;

// The fill and the outline have different colours, so one pixel tells whether the brush or the pen
// drew it.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Writes down each handler call it gets, by name, into a list that outlives the object.
class RecordingWindow : public Window {
  public:
    // The base constructor creates the window before calls is bound. That is sound because
    // messages sent in that time run the handlers of Window, not the ones below.
    RecordingWindow(std::vector<std::string>& callList, HWND parent = nullptr,
                    DWORD style = WS_OVERLAPPEDWINDOW, const char* title = "Recording")
        : Window(SW_SHOW, title, 50, 50, 300, 400, nullptr, parent, style), calls(callList) {}
    // This entry is written before the base destructor runs, so it marks the point from which the
    // overrides are no longer reached.
    ~RecordingWindow() override { calls.push_back("~RecordingWindow"); }

    // No window size or client point used in these tests is -1, so that value shows that the
    // handler has not run yet.
    POINT lastPoint{-1, -1};
    int lastWidth = -1;
    int lastHeight = -1;
    RECT extentInPaint{};
    bool paintContextMatched = false;

  protected:
    // The brush and the pen are locals, so the old ones must be selected again before the method
    // ends; otherwise the context would be left holding destroyed objects. Rectangle fills with
    // the red brush and draws its one-pixel edge with the blue pen.
    LRESULT OnPaint(PAINTSTRUCT* paint) override {
        calls.push_back("OnPaint");
        extentInPaint = GetExtent();
        paintContextMatched = paint->hdc == GetHandle() && GetHandle() != nullptr;
        toolkit::Brush red(kRed);
        toolkit::Pen blue(PS_SOLID, 1, kBlue);
        toolkit::Brush* oldBrush = SelectBrush(&red);
        toolkit::Pen* oldPen = SelectPen(&blue);
        Rectangle(0, 0, Width(), Height());
        SelectPen(oldPen);
        SelectBrush(oldBrush);
        return 0;
    }
    LRESULT OnDestroy() override {
        calls.push_back("OnDestroy");
        return 0;
    }
    // The call is noted and then passed on, so the cursor is still set by the base class and the
    // tests can check both.
    LRESULT OnSetCursor() override {
        calls.push_back("OnSetCursor");
        return Window::OnSetCursor();
    }
    // The unusual answer 7 lets a test see that a handler's return value travels back to the
    // sender of the message.
    LRESULT OnCommand(int id) override {
        calls.push_back("OnCommand " + std::to_string(id));
        return 7;
    }
    LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) override {
        calls.push_back("OnUserMessage " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 0;
    }
    LRESULT OnKeyDown(int key) override {
        calls.push_back("OnKeyDown " + std::to_string(key));
        return 0;
    }
    LRESULT OnLeftButtonDown(POINT* point) override {
        calls.push_back("OnLeftButtonDown");
        lastPoint = *point;
        return 0;
    }
    LRESULT OnSize(int width, int height) override {
        calls.push_back("OnSize");
        lastWidth = width;
        lastHeight = height;
        return DefaultProcessing();
    }
    LRESULT OnControlColor(WPARAM, LPARAM) override {
        calls.push_back("OnControlColor");
        return 0;
    }
    LRESULT OnVScroll(int code, int position) override {
        calls.push_back("OnVScroll " + std::to_string(code) + " " + std::to_string(position));
        return 0;
    }

  private:
    // A reference, because the destructor still writes to the list and the test reads it after the
    // window has been deleted.
    std::vector<std::string>& calls;
};

// The message log is shared between tests, so it is emptied before and after each one. Windows are
// locals of the test bodies and go before the session, the application and the call list they rely
// on.
class WindowTest : public testing::Test {
  protected:
    void SetUp() override { harness::ClearLog(); }
    void TearDown() override { harness::ClearLog(); }

    // The whole entry must match. A handler that writes its arguments is not found by its bare
    // name: "OnCommand" does not match "OnCommand 3003".
    bool Called(const std::string& name) const {
        for (const std::string& call : calls) {
            if (call == name) {
                return true;
            }
        }
        return false;
    }

    harness::Session session;
    toolkit_test::TestApplication application;
    std::vector<std::string> calls;
};

TEST_F(WindowTest, ANullTitleGivesTheClassNameAsCaptionAndTheObjectIsLinked) {
    Window window(SW_SHOW, nullptr, 0, 0, 200, 100, nullptr, nullptr, WS_OVERLAPPEDWINDOW);
    ASSERT_NE(window.GetWindowHandle(), nullptr);
    EXPECT_EQ(harness::Session::TextOf(window.GetWindowHandle()), "My Window");
    EXPECT_EQ(Window::FromHandle(window.GetWindowHandle()), &window);
    EXPECT_EQ(window.Kind(), toolkit::KindWindow);
    char className[32] = {};
    GetClassNameA(window.GetWindowHandle(), className, sizeof className);
    EXPECT_STREQ(className, "My Window");
    EXPECT_EQ(GetClassLongPtrA(window.GetWindowHandle(), GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(GetClassLongPtrA(window.GetWindowHandle(), GCL_CBWNDEXTRA),
              static_cast<UINT_PTR>(Window::kExtraBytes));
    // The program icon 1002 is every window's class icon.
    EXPECT_NE(GetClassLongPtrA(window.GetWindowHandle(), GCLP_HICON), 0u);
    // A window of another class carries no toolkit object, and FromHandle has to answer null for
    // it instead of reading a pointer that was never stored.
    const HWND other = harness::MakeLogWindow("Other", WS_POPUP, {0, 0, 10, 10});
    EXPECT_EQ(Window::FromHandle(other), nullptr);
}

// While the base constructor or destructor runs, C++ treats the object as a plain Window, so
// virtual calls stop at the base handlers. A derived class therefore cannot rely on its OnSize or
// OnDestroy for setting up or cleaning up.
TEST_F(WindowTest, ADerivedClassSeesNoMessageOfConstructionOrDestruction) {
    auto* window = new RecordingWindow(calls);
    const HWND handle = window->GetWindowHandle();
    ASSERT_NE(handle, nullptr);
    // Creation sent WM_CREATE and WM_SIZE, and UpdateWindow painted: all to the defaults.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(window->lastWidth, -1);

    // The same kind of message does reach the override once construction is over. The low word 120
    // is the width, the high word 80 the height.
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    EXPECT_EQ(window->lastWidth, 120);
    EXPECT_EQ(window->lastHeight, 80);
    // Entries from the live window are dropped, so the list compared below holds only what
    // deletion adds.
    calls.clear();
    delete window;
    EXPECT_EQ(calls, std::vector<std::string>{"~RecordingWindow"});  // no OnDestroy
    EXPECT_FALSE(IsWindow(handle));
}

// Packed arguments arrive split. For the command only the low word 3003 reaches the handler, not
// the 1 in the high word; for the scroll, 5 is the code and 40 the position. The -6 has to keep
// its sign.
TEST_F(WindowTest, MessagesReachTheirSlotsWithTheirArguments) {
    RecordingWindow window(calls);
    const HWND handle = window.GetWindowHandle();
    EXPECT_EQ(SendMessageA(handle, WM_COMMAND, MAKEWPARAM(3003, 1), 0), 7);
    SendMessageA(handle, WM_USER, 5, -6);
    SendMessageA(handle, WM_KEYDOWN, VK_TAB, 0);
    SendMessageA(handle, WM_VSCROLL, MAKEWPARAM(5, 40), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnCommand 3003", "OnUserMessage 5 -6",
                                               "OnKeyDown 9", "OnVScroll 5 40"}));
}

// Six colour messages are sent and three entries are expected, so those for buttons, dialogs and
// scroll bars must go past the handler.
TEST_F(WindowTest, OnlyTheEditListBoxAndStaticColourMessagesReachTheHandler) {
    RecordingWindow window(calls);
    const HWND handle = window.GetWindowHandle();
    for (const UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSTATIC,
                               WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORSCROLLBAR}) {
        SendMessageA(handle, message, 0, 0);
    }
    EXPECT_EQ(calls, (std::vector<std::string>(3, "OnControlColor")));
}

// WM_CLOSE is answered with 0 and destroys nothing, and SC_CLOSE ends the same way. A window that
// should close on request needs a handler of its own.
TEST_F(WindowTest, DefaultCloseLeavesTheWindowOpenAndDefaultScrollsReturnZero) {
    Window window(SW_SHOW, "Defaults", 0, 0, 200, 100, nullptr, nullptr, WS_OVERLAPPEDWINDOW);
    const HWND handle = window.GetWindowHandle();
    EXPECT_EQ(SendMessageA(handle, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(SendMessageA(handle, WM_HSCROLL, MAKEWPARAM(1, 0), 0), 0);
    EXPECT_EQ(SendMessageA(handle, WM_VSCROLL, 0, 0), 0);
    // The default system command is carried out.
    SendMessageA(handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(handle));
}

// Invalidate only marks the area; the paint comes when the session pumps messages. The corner
// pixel lies on the blue outline and the middle one in the red fill, which shows that the
// rectangle covered the whole client area.
TEST_F(WindowTest, APaintSeesTheClientExtentAndDrawsThroughThePaintContext) {
    RecordingWindow window(calls, nullptr, WS_POPUP | WS_VISIBLE);
    const HWND handle = window.GetWindowHandle();
    window.Invalidate();
    session.Pump();
    ASSERT_TRUE(Called("OnPaint"));
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_TRUE(EqualRect(&window.extentInPaint, &client));
    EXPECT_TRUE(window.paintContextMatched);
    EXPECT_EQ(harness::Session::PixelAt(handle, {0, 0}), kBlue);
    EXPECT_EQ(harness::Session::PixelAt(handle, {client.right / 2, client.bottom / 2}), kRed);
    EXPECT_EQ(window.GetHandle(), window.GetHandle());  // stable outside a paint, never drawn on
}

// A popup without a frame keeps its client area almost as large as the window, so y = 300 lies
// inside the height of 400. The handler gets the point in client coordinates, the same ones given
// to Click.
TEST_F(WindowTest, AButtonPressHandsTheClientPointToTheHandler) {
    RecordingWindow window(calls, nullptr, WS_POPUP | WS_VISIBLE);
    session.Pump();
    harness::Session::Click(window.GetWindowHandle(), {10, 300});
    session.Pump();
    EXPECT_EQ(window.lastPoint.x, 10);
    EXPECT_EQ(window.lastPoint.y, 300);
}

TEST_F(WindowTest, OverTheClientAreaTheHandlerSetsTheArrowOverTheFrameTheFrameCursor) {
    RecordingWindow window(calls, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND handle = window.GetWindowHandle();
    session.Pump();
    harness::Session::MoveMouse(handle, {100, 100});
    session.Pump();
    EXPECT_TRUE(Called("OnSetCursor"));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));

    calls.clear();
    RECT frame{};
    GetWindowRect(handle, &frame);
    // One pixel in from the left edge, at half height, the mouse is over the sizing border. The
    // frame's own cursor is set there without asking the handler.
    harness::Session::MoveMouseOnScreen({frame.left + 1, (frame.top + frame.bottom) / 2});
    session.Pump();
    EXPECT_FALSE(Called("OnSetCursor"));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
}

// The question about the cursor goes to the parent first. An answer other than zero ends it: the
// child's handler is not called, and the sender gets that answer back.
TEST_F(WindowTest, AParentThatAnswersTheCursorDecidesIt) {
    const HWND parent =
        harness::MakeLogWindow("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 500});
    harness::Answer(parent, WM_SETCURSOR, [](HWND, WPARAM, LPARAM) { return LRESULT{1}; });
    RecordingWindow child(calls, parent, WS_CHILD | WS_VISIBLE);
    session.Pump();
    harness::Session::MoveMouse(child.GetWindowHandle(), {20, 20});
    session.Pump();
    EXPECT_FALSE(Called("OnSetCursor"));
    EXPECT_EQ(SendMessageA(child.GetWindowHandle(), WM_SETCURSOR,
                           reinterpret_cast<WPARAM>(child.GetWindowHandle()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              1);
}

TEST_F(WindowTest, AFailedCreationLeavesNoHandleAndTheObjectCanStillBeDeleted) {
    const HWND gone = harness::MakeLogWindow("Gone", WS_POPUP, {0, 0, 10, 10});
    DestroyWindow(gone);
    // The parent handle belongs to a window already destroyed, so creating the child fails. The
    // object stays usable without a window: its handle is null, Invalidate answers FALSE, and the
    // destructor has to cope with that null handle.
    auto* window = new Window(SW_SHOW, "Orphan", 0, 0, 50, 50, nullptr, gone, WS_CHILD);
    EXPECT_EQ(window->GetWindowHandle(), nullptr);
    EXPECT_EQ(window->Invalidate(), FALSE);
    delete window;
}

// The sizes are fixed numbers, so this test holds only for a session with a screen of 1024 by 768.
TEST_F(WindowTest, EnableDisableAndTheScreenSize) {
    Window window(SW_SHOW, "States", 0, 0, 50, 50, nullptr, nullptr, WS_POPUP);
    window.Disable();
    EXPECT_FALSE(IsWindowEnabled(window.GetWindowHandle()));
    window.Enable();
    EXPECT_TRUE(IsWindowEnabled(window.GetWindowHandle()));
    window.SetShowState(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(window.GetWindowHandle()));
    EXPECT_EQ(Window::ScreenWidth(), 1024);
    EXPECT_EQ(Window::ScreenHeight(), 768);
}

}  // namespace
