// The in-process test harness: a headless display and a manual clock for the length of a test,
// a message loop to run until a condition holds or for a span of manual time, the program's
// windows found by caption and id, input injected through the road real input takes, and the
// pixels of a window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clock/manual_clock.h"
#include "display/headless_display.h"
#include "core/idle_hook.h"
#include "win/gdi.h"
#include "win/user.h"

namespace harness {

class Session {
  public:
    explicit Session(win::SIZE screen = {1024, 768});
    ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    win::clock::ManualClock& Clock() { return clock; }
    win::display::HeadlessDisplay& Display() { return win::display::Headless(); }

    // Dispatches every message there is at the present manual time. Returns false when it had to
    // stop (a window that paints for ever, say).
    bool Pump();
    // Pumps and moves the manual clock from timer deadline to timer deadline until condition
    // holds or limitMs of manual time have passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, std::uint64_t limitMs);
    // Pumps while spanMs of manual time pass, firing every timer on the way.
    void RunFor(std::uint64_t spanMs);
    // The exit code of the last WM_QUIT the pump took, or -1.
    int QuitCode() const { return quitCode; }

    // The first visible-or-not top-level window with that caption, front to back; null if none.
    static win::HWND FindTopLevel(const std::string& caption);
    // The descendant of parent with that control id, breadth first; null if none.
    static win::HWND FindChild(win::HWND parent, int id);
    static std::string TextOf(win::HWND window);

    // Mouse input at a point of the window's client area (made screen coordinates), through
    // hit-testing, WM_SETCURSOR, activation and capture.
    static void MoveMouse(win::HWND window, win::POINT client);
    static void Click(win::HWND window, win::POINT client);
    static void PressMouse(win::HWND window, win::POINT client);
    static void ReleaseMouse(win::HWND window, win::POINT client);
    static void MoveMouseOnScreen(win::POINT screen);
    static void PressMouseOnScreen(win::POINT screen);
    static void ReleaseMouseOnScreen(win::POINT screen);
    // Keyboard input to the focus (or, without one, the active window).
    static void KeyDown(int virtualKey);
    static void KeyUp(int virtualKey);
    static void TypeKey(int virtualKey);

    // The colour of a client pixel of the window, as painted so far; CLR_INVALID outside.
    static win::COLORREF PixelAt(win::HWND window, win::POINT client);
    // The picture of the window's top-level window, frame included, as a PNG file.
    static bool SavePng(win::HWND window, const std::string& path);

    // The bitmaps the platform holds just now, oldest first: what a test sees of bitmaps loaded,
    // shared and freed (the dialogs' background bitmap, say).
    static std::vector<win::HGDIOBJ> LiveBitmaps();

  private:
    win::clock::ManualClock clock;
    // The queue's idle hook when the session began (a display's), put back at its end.
    win::core::IdleHook idleHook;
    int quitCode = -1;
};

}  // namespace harness
