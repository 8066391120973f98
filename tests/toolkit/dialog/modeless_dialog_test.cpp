// Modeless dialogs and the application's message loop: the active modeless dialog gets its
// keyboard navigation through the loop, a deactivated one does not, and the dialog activated
// last is the one served. The program entry registers the three-dimensional controls around
// the run.
#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "win/ctl3d.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::Application;
using toolkit::Dialog;
using toolkit::ModelessDialog;
using toolkit_test::DialogTest;

class OpenDialog : public ModelessDialog {
  public:
    explicit OpenDialog(int templateNumber)
        : ModelessDialog(templateNumber, static_cast<Dialog*>(nullptr)) {
        Show();
    }
    ~OpenDialog() override { Close(); }

    HWND Item(int id) const { return GetDlgItem(GetWindowHandle(), id); }
};

class ModelessNavigation : public DialogTest {
  protected:
    // Tab through the application's loop, which ends at the quit message after it.
    void TabThroughTheLoop() {
        Session::TypeKey(VK_TAB);
        PostQuitMessage(0);
        EXPECT_EQ(application.MessageLoop(), 0);
    }

    static void Activate(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        Session::Click(window, POINT{client.right - 2, client.bottom - 2});
    }
};

TEST_F(ModelessNavigation, TabMovesTheFocusInTheActiveModelessDialog) {
    OpenDialog dialog(toolkit_test::kControlsDialog);
    session.Pump();
    EXPECT_EQ(Application::ActiveModelessDialog(), dialog.GetWindowHandle());
    SetFocus(dialog.Item(100));
    TabThroughTheLoop();
    EXPECT_EQ(GetFocus(), dialog.Item(102));  // the next tab stop: the push button
}

TEST_F(ModelessNavigation, ADeactivatedDialogIsNotServedAndTheOneActivatedLastIs) {
    OpenDialog controls(toolkit_test::kControlsDialog);
    OpenDialog plain(toolkit_test::kPlainDialog);
    // Side by side, so that a click on one never lands on the other.
    SetWindowPos(plain.GetWindowHandle(), nullptr, 700, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    session.Pump();
    EXPECT_EQ(Application::ActiveModelessDialog(), plain.GetWindowHandle());

    Activate(controls.GetWindowHandle());
    session.Pump();
    EXPECT_EQ(Application::ActiveModelessDialog(), controls.GetWindowHandle());
    SetFocus(controls.Item(100));
    TabThroughTheLoop();
    EXPECT_EQ(GetFocus(), controls.Item(102));

    // A click on a window of no dialog: navigation stops, Tab reaches that window as a key.
    const HWND other = harness::MakeLogWindow("Other", WS_POPUP | WS_VISIBLE, {700, 500, 900, 700});
    Activate(other);
    session.Pump();
    EXPECT_EQ(Application::ActiveModelessDialog(), nullptr);
    harness::ClearLog();
    TabThroughTheLoop();
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(harness::CodesAmong(other, {WM_KEYDOWN}), std::vector<UINT>{WM_KEYDOWN});

    Activate(plain.GetWindowHandle());
    session.Pump();
    EXPECT_EQ(Application::ActiveModelessDialog(), plain.GetWindowHandle());
    SetFocus(plain.Item(3));
    TabThroughTheLoop();
    EXPECT_EQ(GetFocus(), plain.Item(100));
}

TEST_F(ModelessNavigation, ClosingTheActiveDialogLeavesNoRegistrationOfIt) {
    auto* dialog = new OpenDialog(toolkit_test::kPlainDialog);
    session.Pump();
    const HWND window = dialog->GetWindowHandle();
    EXPECT_EQ(Application::ActiveModelessDialog(), window);
    delete dialog;
    session.Pump();
    EXPECT_NE(Application::ActiveModelessDialog(), window);
}

// A program whose run opens a dialog and reports how the dialog was made.
class DialogProgram : public Application {
  public:
    DialogProgram(HINSTANCE instance, HINSTANCE previous, const char* line, int show)
        : Application(instance, previous, line, show) {}

    int Run() override {
        OpenDialog dialog(toolkit_test::kPlainDialog);
        subclassed = Ctl3dIsSubclassed(dialog.GetWindowHandle());
        PostQuitMessage(4);
        return MessageLoop();
    }

    static inline WORD subclassed = 0;
};

Application* MakeDialogProgram(HINSTANCE instance, HINSTANCE previous, const char* line, int show) {
    return new DialogProgram(instance, previous, line, show);
}

TEST(ProgramEntry, RegistersTheThreeDimensionalControlsForTheRunOnly) {
    harness::Session session;
    const HINSTANCE instance = toolkit_test::ProgramInstance();
    DialogProgram::subclassed = 0;
    EXPECT_EQ(toolkit::ProgramEntry(&MakeDialogProgram, instance, nullptr, "", SW_SHOW), 4);
    EXPECT_EQ(DialogProgram::subclassed, CTL3D_ALL);
    EXPECT_FALSE(Ctl3dUnregister(instance));  // nothing left registered
}

}  // namespace
