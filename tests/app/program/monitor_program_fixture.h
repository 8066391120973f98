// The whole monitor in-process, on the headless display with a manual clock: a test runs the
// program on a command line while a script, called from the idle queue, acts on it as the user
// and the control system would; the status dialog's modal run keeps the test waiting meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/script.h"
#include "harness/session.h"
#include "program/quorvel_application.h"
#include "resource/module_registry.h"
#include "temp_folder.h"
#include "test_port.h"
#include "win/startup.h"
#include "win/user.h"
#include "win/winsock.h"

namespace quorvel {

inline constexpr char kPanelCaption[] = "Quorvel via UDP/IP";

using testing::TestPort;

class MonitorProgramTest : public ::testing::Test {
  protected:
    using Session = harness::Session;

    MonitorProgramTest() {
        EXPECT_EQ(chdir(folder.Path().c_str()), 0);
        std::ofstream(folder.File("win.ini")) << "";
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
        instance = win::resource::RegisterModuleResources(QuorvelModuleResources(),
                                                          win::resource::ModuleRole::Program);
    }
    ~MonitorProgramTest() override {
        win::resource::UnregisterModuleResources(instance);
        unsetenv("QUORVEL_PROFILE");
    }

    // Runs the program on the command line until it ends, the script acting on it meanwhile;
    // its exit code.
    int Run(const std::string& commandLine) {
        script.Start();
        const int code = toolkit::ProgramEntry(QuorvelApplication::Create, instance, nullptr,
                                               commandLine.c_str(), win::SW_SHOWNORMAL);
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        return code;
    }

    static win::HWND Panel() { return Session::FindTopLevel(kPanelCaption); }
    static bool Shown(const std::string& caption) {
        const win::HWND window = Session::FindTopLevel(caption);
        return window != nullptr && win::IsWindowVisible(window) != win::FALSE;
    }
    static std::string Field(int id) { return Session::TextOf(Session::FindChild(Panel(), id)); }
    // The text of a box made by MessageBoxA: its one static item.
    static std::string BoxText(const std::string& caption) {
        return Session::TextOf(
            win::GetDlgItem(Session::FindTopLevel(caption), static_cast<int>(0xFFFF)));
    }
    static void PressButton(const std::string& caption, int id) {
        Session::Click(Session::FindChild(Session::FindTopLevel(caption), id), {5, 5});
    }
    static void AltKey(int letter) {
        Session::KeyDown(win::VK_MENU);
        Session::TypeKey(letter);
        Session::KeyUp(win::VK_MENU);
    }
    // Exit, confirmed: the question's Yes; then time for the tick that ends the program, which
    // leaves the rest of the wait undone.
    void Quit() {
        script.Then([] { AltKey('E'); })
            .WaitUntil([] { return Shown("Quorvel"); }, 2000, "the quit question")
            .Then([] { PressButton("Quorvel", 6); })
            .Wait(5000);
    }

    std::string Log() const { return testing::ReadFileBytes(folder.File("Quorvel.Txt")); }

    testing::TempFolder folder;
    Session session;
    harness::Script script{session.Clock()};
    win::HINSTANCE instance = nullptr;
};

}  // namespace quorvel
