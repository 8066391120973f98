/*
 * Sets up the parent window that holds the controls under test and reads back from the message log
 * what that parent was told. SetUp makes the window and empties the log, and Make puts child
 * controls into it. Notifications and ScrollCodes then pick the parent's entries out of the log in
 * the order they came, without removing them, so a test clears the log itself between steps.
 */
#include "control_fixture.h"

#include <cstdlib>

#include "window/window_painting.h"

namespace controls_test {

void ControlTest::SetUp() {
    harness::ClearLog();
    parent = harness::MakeLogWindow("Controls", WS_POPUP | WS_VISIBLE, RECT{20, 20, 420, 320});
    ASSERT_NE(parent, nullptr);
    SetFocus(parent);
    session.Pump();
    harness::Log().clear();
}

HWND ControlTest::Make(const char* className, const char* text, DWORD style, RECT rect, int id,
                       DWORD exStyle) {
    const HWND control =
        CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                        rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(control, nullptr) << className;
    return control;
}

std::vector<Notification> ControlTest::Notifications() const {
    std::vector<Notification> heard;
    for (const harness::LoggedMessage& logged : harness::Log()) {
        if (logged.window == parent && logged.message == WM_COMMAND) {
            // WM_COMMAND carries the control's id in the low word and the notification code in the
            // high word.
            heard.push_back(Notification{LOWORD(logged.wParam), HIWORD(logged.wParam)});
        }
    }
    return heard;
}

std::vector<std::pair<WORD, WORD>> ControlTest::ScrollCodes() const {
    std::vector<std::pair<WORD, WORD>> codes;
    for (const harness::LoggedMessage& logged : harness::Log()) {
        if (logged.window == parent &&
            (logged.message == WM_VSCROLL || logged.message == WM_HSCROLL)) {
            codes.emplace_back(LOWORD(logged.wParam), HIWORD(logged.wParam));
        }
    }
    return codes;
}

void ControlTest::Screenshot(const std::string& name) const {
    const char* folder = std::getenv("QUORVEL_SCREENSHOTS");
    if (folder != nullptr) {
        window::CanvasOf(parent)->SavePng((std::string(folder) + "/" + name + ".png").c_str());
    }
}

}  // namespace controls_test
