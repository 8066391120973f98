// The application object, the program entry and the message loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../window/test_application.h"
#include "harness/session.h"
#include "resource/module_registry.h"
#include "toolkit/window/window.h"

namespace {

using namespace win;
using toolkit::Application;
using toolkit_test::TestApplication;

// Notes the keys and commands that reach it. The key list belongs to the caller and must outlive
// the window; the commands go with the window, so they have to be checked while it exists.
class KeyWindow : public toolkit::Window {
  public:
    KeyWindow(std::vector<int>& keyList, bool* deletedFlag = nullptr)
        : Window(SW_SHOW, "Keys", 0, 0, 100, 100, nullptr, nullptr, WS_POPUP | WS_VISIBLE),
          keys(keyList),
          deleted(deletedFlag) {}
    ~KeyWindow() override {
        // The flag lies outside the object, so a test can still read it once the window is gone.
        if (deleted != nullptr) {
            *deleted = true;
        }
    }

    std::vector<int> commands;

  protected:
    LRESULT OnKeyDown(int key) override {
        keys.push_back(key);
        return 0;
    }
    LRESULT OnCommand(int id) override {
        commands.push_back(id);
        return 0;
    }

  private:
    std::vector<int>& keys;
    bool* deleted;
};

// A null command line reads as an empty one, and of the 200 sevens the first 91 are kept.
TEST(Application, KeepsTheCommandLineCutToItsFieldAndTheInstance) {
    harness::Session session;
    {
        TestApplication empty("");
        EXPECT_STREQ(empty.CommandLine(), "");
        EXPECT_EQ(Application::Instance(), toolkit_test::ProgramInstance());
        EXPECT_EQ(empty.Kind(), toolkit::KindApplication);
    }
    TestApplication none(nullptr);
    EXPECT_STREQ(none.CommandLine(), "");
    const std::string longLine(200, '7');
    TestApplication cut(longLine.c_str());
    EXPECT_EQ(std::string(cut.CommandLine()), longLine.substr(0, 91));
}

TEST(Application, AQuitPostedBeforeTheLoopEndsItAtOnceWithItsCode) {
    harness::Session session;
    TestApplication application;
    // The quit waits in the queue before the loop starts, so the loop's first fetch finds it and
    // returns 42 without blocking.
    PostQuitMessage(42);
    EXPECT_EQ(application.MessageLoop(), 42);
}

TEST(Application, WithoutAnActiveModelessDialogTabReachesTheWindowAsAKey) {
    harness::Session session;
    TestApplication application;
    std::vector<int> keys;
    KeyWindow window(keys);
    SetFocus(window.GetWindowHandle());
    // With no modeless dialog set, there is none to take Tab for moving the focus, so the key goes
    // on to the window.
    Application::SetActiveModelessDialog(nullptr);
    PostMessageA(window.GetWindowHandle(), WM_KEYDOWN, VK_TAB, 0);
    // A posted quit is delivered only after the messages already posted, so the Tab is handled
    // before the loop ends.
    PostQuitMessage(0);
    EXPECT_EQ(application.MessageLoop(), 0);
    EXPECT_EQ(keys, std::vector<int>{VK_TAB});
}

// A module whose resources hold accelerator table 2002: Ctrl+P for command 3001. The program's
// own resources hold none.
HINSTANCE ModuleWithAccelerators() {
    static const BYTE table[] = {FVIRTKEY | FCONTROL | 0x80, 0, 'P', 0, 0xB9, 0x0B, 0, 0};
    // The entry and the table are static because the registered resources refer to them by
    // pointer, and they must last as long as the module is used.
    static const resource::ResourceEntry entries[] = {
        {{9, nullptr}, {2002, nullptr}, 0, table, sizeof table}};
    static const resource::ResourceTable resources{entries, 1};
    // A static is initialised once, so repeated calls return the same module and do not register
    // it again.
    static const HINSTANCE module =
        resource::RegisterModuleResources(resources, resource::ModuleRole::Library);
    return module;
}

TEST(Application, TheLoopTranslatesKeysOfTheLoadedAcceleratorTableForTheKeysOwnWindow) {
    harness::Session session;
    std::vector<int> keys;
    // The same keys are typed with the table and without it, which shows that the command comes
    // from the table and not from the window.
    for (const bool withTable : {true, false}) {
        TestApplication application(
            "", 0, withTable ? ModuleWithAccelerators() : toolkit_test::ProgramInstance());
        KeyWindow window(keys);
        SetFocus(window.GetWindowHandle());
        // Both passes share this list, so it is emptied before typing.
        keys.clear();
        // Ctrl is held down while P is typed. Its own key press reaches the window in both passes;
        // its release is not recorded, since KeyWindow handles key presses only.
        harness::Session::KeyDown(VK_CONTROL);
        harness::Session::TypeKey('P');
        harness::Session::KeyUp(VK_CONTROL);
        PostQuitMessage(0);
        EXPECT_EQ(application.MessageLoop(), 0);
        if (withTable) {
            EXPECT_EQ(window.commands, std::vector<int>{3001});
            EXPECT_EQ(keys, std::vector<int>{VK_CONTROL});  // the P went as the command
        } else {
            EXPECT_TRUE(window.commands.empty());
            EXPECT_EQ(keys, (std::vector<int>{VK_CONTROL, 'P'}));
        }
    }
}

// A program whose Run makes its main window and runs the loop, as the monitor does.
class ProgramUnderTest : public Application {
  public:
    ProgramUnderTest(HINSTANCE instance, HINSTANCE previous, const char* line, int show)
        : Application(instance, previous, line, show) {}

    int Run() override {
        // The application takes over the window: nothing here deletes it, and the test below
        // expects it to be gone with the application.
        SetMainWindow(new KeyWindow(keys, &mainWindowDeleted));
        // Posted before the loop, so Run returns 3 without waiting for input.
        PostQuitMessage(3);
        return MessageLoop();
    }

    // Static, because ProgramEntry deletes the application before the test can look at the result.
    static inline bool mainWindowDeleted = false;
    static inline std::vector<int> keys;
};

Application* MakeProgram(HINSTANCE instance, HINSTANCE previous, const char* line, int show) {
    return new ProgramUnderTest(instance, previous, line, show);
}

// Stands for a program that could not be made; the entry then returns 1.
Application* MakeNothing(HINSTANCE, HINSTANCE, const char*, int) {
    return nullptr;
}

TEST(ProgramEntry, RunsTheProgramAndDeletesTheApplicationWithItsMainWindow) {
    harness::Session session;
    // The flag outlives each program object, so it is cleared before the run it is to report on.
    ProgramUnderTest::mainWindowDeleted = false;
    EXPECT_EQ(toolkit::ProgramEntry(&MakeProgram, toolkit_test::ProgramInstance(), nullptr, "43981",
                                    SW_SHOW),
              3);
    EXPECT_TRUE(ProgramUnderTest::mainWindowDeleted);
    EXPECT_EQ(Application::MainWindow(), nullptr);
    EXPECT_EQ(toolkit::ProgramEntry(&MakeNothing, nullptr, nullptr, "", SW_SHOW), 1);
}

}  // namespace
