// The window manager's side of the display seam (display/display_host.h): it hands a backend the
// canvases, the owned windows and the icons, and routes the server's input as injected input goes.
#pragma once

#include "display/display_host.h"

namespace win::window {

class WindowDisplayHost final : public display::DisplayHost {
  public:
    gdi::WindowCanvas* CanvasOf(HWND topLevel) override;
    std::vector<HWND> OwnedWindows(HWND owner) const override;
    std::optional<display::IconPixels> IconOf(HWND topLevel) const override;
    void MoveMouse(POINT position) override;
    void PressButton(display::MouseButton button, POINT position,
                     std::uint32_t serverTime) override;
    void ReleaseButton(display::MouseButton button, POINT position) override;
    void Key(int virtualKey, bool down, char character) override;
    void ActivationLeft() override;
};

// The host the window tree offers the displays when it is made.
WindowDisplayHost& TheDisplayHost();

}  // namespace win::window
