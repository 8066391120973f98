// A parent window of the test's own (a logging window, so that every notification and colour
// question it hears is written down) to put standard controls in, on the headless harness.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/message_log.h"
#include "harness/session.h"

namespace controls_test {

using namespace win;

struct Notification {
    int id;
    WORD code;
    bool operator==(const Notification&) const = default;
};

class ControlTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override { harness::ClearLog(); }

    HWND Make(const char* className, const char* text, DWORD style, RECT rect, int id = 100,
              DWORD exStyle = 0);
    // The WM_COMMAND notifications the parent heard since the log was last cleared.
    std::vector<Notification> Notifications() const;
    // The WM_HSCROLL / WM_VSCROLL codes the parent heard, with their positions.
    std::vector<std::pair<WORD, WORD>> ScrollCodes() const;
    void Clear() { harness::Log().clear(); }
    void Pump() { session.Pump(); }
    static COLORREF Pixel(HWND window, int x, int y) {
        return harness::Session::PixelAt(window, POINT{x, y});
    }
    // Saves the parent's canvas as a PNG into the folder QUORVEL_SCREENSHOTS names, when it is
    // set: a look at the controls for whoever works on them.
    void Screenshot(const std::string& name) const;

    harness::Session session;
    HWND parent = nullptr;
};

}  // namespace controls_test
