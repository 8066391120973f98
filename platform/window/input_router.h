// The road every mouse and keyboard event takes, injected by a test or read from a display
// server: hit-testing (WM_NCHITTEST, passing over HTTRANSPARENT windows and disabled children),
// WM_SETCURSOR, activation by click (WM_MOUSEACTIVATE), capture, double clicks, the keyboard focus,
// and the key state that GetKeyState reports as of the message last taken from the queue.
#pragma once

#include <cstdint>

#include "core/message_queue.h"
#include "display/display_host.h"
#include "win/user.h"

namespace win::window {

// The buttons as every source of input names them.
using MouseButton = display::MouseButton;

class InputRouter {
  public:
    InputRouter();

    // Screen coordinates. A display server's press carries the server's time of it (in
    // milliseconds), which times double clicks however late the press is handled; an injected
    // one is timed by the platform clock.
    void MoveMouse(POINT position);
    void PressButton(MouseButton button, POINT position);
    void PressButton(MouseButton button, POINT position, std::uint32_t serverTime);
    void ReleaseButton(MouseButton button, POINT position);
    // A key went down or up; character is what it types when the source knows (0: the platform's
    // own keyboard layout decides in TranslateMessage).
    void Key(int virtualKey, bool down, char character = 0);

    POINT CursorPosition() const { return cursor; }
    HWND Capture() const { return capture; }
    HWND SetCapture(HWND window);
    void ReleaseCapture();

    // The state of a key as of the last input message taken from the queue.
    SHORT KeyState(int virtualKey) const;
    // Called as an input message leaves the queue.
    void Synchronize(const core::QueuedMessage& message);
    // The character that the key message last taken from the queue types, when message is that
    // message and its source said; else 0.
    char CharacterOf(const MSG& message) const;
    // A window is going away: no capture or double click stays with it.
    void Forget(HWND window);

  private:
    // When a press happened: by the server's clock, or by the platform's.
    struct PressTime {
        bool fromServer;
        std::uint64_t milliseconds;
    };
    void MouseEvent(UINT clientMessage, POINT position, int buttonKey, bool down,
                    PressTime time = {});
    HWND HitTarget(POINT position, LRESULT& hitCode) const;
    UINT DoubleClickOf(UINT downMessage, HWND target, bool nonClient, POINT position,
                       PressTime time);
    WPARAM MouseKeyFlags() const;
    bool PhysicallyDown(int virtualKey) const {
        return (physicalKeys[virtualKey & 0xFF] & 0x80) != 0;
    }

    BYTE keys[256];
    BYTE physicalKeys[256];
    POINT cursor{0, 0};
    HWND capture = nullptr;
    struct LastClick {
        HWND window;
        UINT message;
        bool nonClient;
        PressTime time;
        POINT position;
        bool valid;
    } lastClick{};
    MSG lastKeyMessage{};
    char lastKeyCharacter = 0;
};

InputRouter& Input();

// The character a key types on the platform's keyboard layout (US), 0 for none.
char CharacterForKey(int virtualKey, bool shift, bool capsLock, bool control);

}  // namespace win::window
