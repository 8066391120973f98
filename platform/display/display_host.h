// What a display backend needs of the platform's window manager: the canvas a window shows, the
// facts about windows the server must mirror, and the road the server's input takes (the one
// injected input takes too). The window manager provides it (window/window_display_host.h), so
// that a backend knows the windows only through this seam and the public calls.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win/base.h"

namespace win::gdi {
class WindowCanvas;
}

namespace win::display {

enum class MouseButton { Left, Right, Middle };

// An icon as the desktop takes it: width x height pixels, 0xAARRGGBB, rows top to bottom.
struct IconPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

class DisplayHost {
  public:
    virtual ~DisplayHost() = default;

    // The backing picture of a top-level window; null for a window that has none (gone).
    virtual gdi::WindowCanvas* CanvasOf(HWND topLevel) = 0;
    // The top-level windows the window owns (directly), front first.
    virtual std::vector<HWND> OwnedWindows(HWND owner) const = 0;
    // The icon the window shows on the desktop (its own, else its class's), when it has one.
    virtual std::optional<IconPixels> IconOf(HWND topLevel) const = 0;

    // Input from the server, in screen coordinates; a press carries the server's time of it.
    virtual void MoveMouse(POINT position) = 0;
    virtual void PressButton(MouseButton button, POINT position, std::uint32_t serverTime) = 0;
    virtual void ReleaseButton(MouseButton button, POINT position) = 0;
    virtual void Key(int virtualKey, bool down, char character) = 0;
    // Another program's window took the keyboard: none of the platform's windows is active.
    virtual void ActivationLeft() = 0;
};

// The window manager's host; until it has made itself known, a host without windows that
// drops input.
DisplayHost& Host();
void SetHost(DisplayHost* host);

}  // namespace win::display
