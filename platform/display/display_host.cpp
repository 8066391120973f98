/*
 * Hands out the registered display host, or one without windows while none is registered, so
 * callers need no null check on Host itself.
 */
#include "display/display_host.h"

namespace win::display {

namespace {

class NoWindows final : public DisplayHost {
  public:
    gdi::WindowCanvas* CanvasOf(HWND) override { return nullptr; }
    std::vector<HWND> OwnedWindows(HWND) const override { return {}; }
    std::optional<IconPixels> IconOf(HWND) const override { return std::nullopt; }
    void MoveMouse(POINT) override {}
    void PressButton(MouseButton, POINT, std::uint32_t) override {}
    void ReleaseButton(MouseButton, POINT) override {}
    void Key(int, bool, char) override {}
    void ActivationLeft() override {}
};

DisplayHost* host = nullptr;

}  // namespace

DisplayHost& Host() {
    static NoWindows none;
    return host != nullptr ? *host : none;
}

// The pointer is stored as given, so the host must outlive its registration; null brings NoWindows
// back.
void SetHost(DisplayHost* newHost) {
    host = newHost;
}

}  // namespace win::display
