// What the dialog, menu, control and standard-dialog tests share: a headless session, the
// application (the program's resources and the tests' dialogs, the window class), the
// harness's recording class for the items that stand for outside control classes, and a way to
// act on a modal dialog from the idle queue while its run keeps the test waiting.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../window/test_application.h"
#include "harness/message_log.h"
#include "harness/script.h"
#include "harness/session.h"
#include "win/user.h"

namespace toolkit_test {

// Template ids of the tests' own dialogs.
constexpr int kControlsDialog = 9001;
constexpr int kGapDialog = 9002;
constexpr int kNoFirstPanelDialog = 9003;
constexpr int kPlainDialog = 9004;
constexpr int kFileMenu = 9100;
// The class of the items that stand for the meter, knob and colour button classes: the
// harness's recording class, which writes down every message they get.
constexpr const char* kStandInClass = "StandIn";

class DialogTest : public testing::Test {
  protected:
    DialogTest();
    ~DialogTest() override;

    // A script that waits for the top-level window with that caption to be shown and then acts
    // on it. Start it before the modal run begins; check Failure() afterwards.
    harness::Script& WhenShown(const std::string& caption, std::function<void(win::HWND)> act);

    static void AltF4();
    static win::COLORREF Pixel(win::HWND window, int x, int y);

    harness::Session session;
    TestApplication application;
    harness::Script script{session.Clock()};
};

}  // namespace toolkit_test
