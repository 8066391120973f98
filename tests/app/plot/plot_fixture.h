// What the plot tests share: a headless session with the program's resources and window class,
// a ring of the test's own with the station's texts, a stand-in for the status dialog's window
// that hears the plots' close requests, and the colours a plot paints in.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../../toolkit/window/test_application.h"
#include "harness/session.h"
#include "history/history_rings.h"
#include "station/station_state.h"
#include "toolkit/window/window.h"

namespace quorvel::plot_test {

constexpr win::COLORREF kBackground = win::RGB(0, 0, 0);
constexpr win::COLORREF kAxis = win::RGB(0, 255, 0);
constexpr win::COLORREF kTrace = win::RGB(255, 255, 255);

// One channel's row of a ring and the ring's slots, as the history keeps them.
struct TestRing {
    std::int32_t nextSlot = 0;
    std::int32_t lastSlot = kRingSlots - 1;
    std::int32_t samples[kRingSlots]{};
};

// Hears the commands a status dialog would, and hands each to the test.
class StatusStandIn : public toolkit::Window {
  public:
    StatusStandIn()
        : Window(win::SW_HIDE, "status stand-in", 0, 0, 100, 100, nullptr, nullptr,
                 win::WS_OVERLAPPEDWINDOW) {}

    std::function<void(int id)> onCommand;
    std::vector<int> commands;

  protected:
    win::LRESULT OnCommand(int id) override {
        commands.push_back(id);
        if (onCommand) {
            onCommand(id);
        }
        return 0;
    }
};

class PlotTest : public testing::Test {
  protected:
    static win::SIZE ClientSize(win::HWND window) {
        win::RECT client{};
        win::GetClientRect(window, &client);
        return {client.right, client.bottom};
    }
    // A client pixel measured from the client area's bottom-right corner, as the plot places
    // what it draws.
    static win::COLORREF FromCorner(win::HWND window, int fromRight, int fromBottom) {
        const win::SIZE size = ClientSize(window);
        return harness::Session::PixelAt(window, {size.cx - fromRight, size.cy - fromBottom});
    }

    harness::Session session{{1024, 768}};
    toolkit_test::TestApplication application;
    TestRing ring;
    StationState station{};
};

}  // namespace quorvel::plot_test
