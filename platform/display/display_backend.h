// What the window manager needs of a display: the seam between the platform core and the server
// (or no server) that shows its windows. The core tells the backend what happens to top-level
// windows; a backend with a server mirrors it there, shows what was painted, and feeds the
// server's input back through the display host (display/display_host.h), exactly as the tests'
// injected input goes.
#pragma once

#include <string>

#include "win/base.h"

namespace win::display {

class DisplayBackend {
  public:
    virtual ~DisplayBackend() = default;

    // Sounds the display's bell for a MessageBeep of the given type.
    virtual void Bell(UINT beepType) = 0;

    // The screen in pixels.
    virtual SIZE ScreenSize() const = 0;

    // A top-level window came into being (placed at windowRect, owned by owner or by none), or
    // went away.
    virtual void WindowCreated(HWND window, const RECT& windowRect, HWND owner) = 0;
    virtual void WindowDestroyed(HWND window) = 0;
    // A top-level window was shown or hidden, or moved or resized (screen coordinates). A
    // minimised window is placed too (IsIconic tells it), where the platform shows its icon.
    virtual void WindowShown(HWND window, bool visible) = 0;
    virtual void WindowPlaced(HWND window, const RECT& windowRect) = 0;
    // Whether the desktop shows minimised windows itself (a window manager's taskbar or icons);
    // when it does not, the platform's icons carry their captions under them.
    virtual bool ShowsMinimizedWindows() const = 0;
    // A top-level window's own icon changed (WM_SETICON).
    virtual void WindowIconChanged(HWND window) = 0;
    // A top-level window asks for the user's attention, or no longer does.
    virtual void WindowWantsAttention(HWND window, bool wanted) = 0;
    // A top-level window's caption, Windows-1252.
    virtual void WindowCaptionChanged(HWND window, const std::string& caption) = 0;
    // Something was drawn on the top-level window's canvas (window/window_painting.h), within
    // area (window coordinates). The screen is brought up to date from the canvas later, once
    // for all the paints in between, and for those areas only.
    virtual void WindowPainted(HWND window, const RECT& area) = 0;
    // The window that has the keyboard now (null: none of ours).
    virtual void WindowActivated(HWND window) = 0;
    // The mouse is captured by one of the window's (null: released).
    virtual void CaptureChanged(HWND window) = 0;
    // The pointer shows a stock cursor (its IDC_ number), or none (0).
    virtual void CursorChanged(WORD stockCursorId) = 0;
    // A program polls for messages and finds none: what was drawn is shown and what the server
    // sent is read, as before the queue sleeps. True when something was read.
    virtual bool CatchUp() = 0;
};

// The backend in use. Until a program or a test selects one, this is the headless backend.
DisplayBackend& CurrentDisplay();

// Makes backend the one in use; null returns to the headless backend. The caller keeps ownership.
void SelectDisplay(DisplayBackend* backend);

}  // namespace win::display
