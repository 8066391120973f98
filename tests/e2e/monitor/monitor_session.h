// One run of the monitor on an X server of the test's own: the server, the test's connection, the
// program started in a folder of the test's own (its log, its profile, its sound on an ALSA file
// device), and what the test does to it as the control system and as the user would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/window_manager.h"
#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "monitor/dialog_layout.h"
#include "monitor/monitor_user.h"
#include "temp_folder.h"

namespace e2e {

inline constexpr char kStartupCaption[] = "Quorvel";  // the socket's failures, the quit question

class MonitorSession : public ::testing::Test {
  protected:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    void SetUp() override;

    // Starts the monitor with the arguments; the profile file holds profileText. It works in
    // the test's folder unless another working directory is given.
    void StartMonitor(const std::vector<std::string>& arguments,
                      const std::string& profileText = "",
                      const std::string& workingDirectory = "");
    // Waits for the status panel to show and be painted; false when it did not.
    bool WaitForPanel();
    // Starts the monitor on a free port, which port then holds, and waits for its panel; false
    // when it did not show.
    bool StartOnFreePort(const std::string& profileText = "",
                         const std::string& workingDirectory = "");
    // Sends the signal: a success when the monitor ended within a few seconds with status 0 and
    // its log still begins with all that it held before.
    ::testing::AssertionResult EndsPromptlyOn(int signalNumber);

    // A UDP port that nothing on this machine listens on just now.
    static int FreePort();
    // Sends one datagram to the monitor's port on loopback, from a loopback address of choice.
    void Send(const std::string& datagram, const char* from = "127.0.0.1") const;

    std::string Log() const;
    // The bytes played on the monitor's sound device so far.
    std::size_t SoundBytes() const;
    std::string Errors() const { return ReadText(folder.File("errors.txt")); }
    // VmRSS of the running monitor, in kilobytes; 0 once it is gone.
    long ResidentKilobytes() const;

    Screenshot PanelShot() const;
    // A field of the panel, by its item id (2000 to 2017), in the panel's window coordinates.
    PixelRect Field(int id) const;
    // Whether any pixel of the field differs between the two shots.
    bool FieldChanged(const Screenshot& before, const Screenshot& after, int id) const;
    // Whether the shots differ anywhere but in the listed fields.
    bool ChangedOutside(const Screenshot& before, const Screenshot& after,
                        const std::vector<int>& ids) const;
    // Waits until the field shows something else than in before.
    bool WaitForFieldChange(const Screenshot& before, int id, Milliseconds timeout = kPatience);

    // Waits for a box of that caption to have the keyboard and presses Return in it.
    bool AnswerWithReturn(const std::string& caption);
    // Clicks a point of a window given in its window coordinates.
    void ClickIn(Window window, int x, int y);
    // Brings the panel to the front and clicks one of its buttons.
    void PressPanelButton(DialogUnits button);

    // The monitor started: the build's, unless a test starts another (an installed one).
    std::string monitorProgram = QUORVEL_MONITOR_PROGRAM;
    // Variables of the monitor's environment beyond the session's own, or in place of them.
    std::vector<std::string> monitorEnvironment;
    // Set by a fixture that runs the monitor under a window manager, before SetUp.
    bool withWindowManager = false;
    XvfbServer server{kScreenWidth, kScreenHeight};
    quorvel::testing::TempFolder folder;
    std::unique_ptr<XClient> client;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<ChildProcess> monitor;
    int port = 0;
    Window panel = None;
};

}  // namespace e2e
