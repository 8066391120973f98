// The display on an X server: every top-level window of the platform is an X window there, and
// the server's input comes back through the display host (display/display_host.h), the road
// injected input takes too. Of the platform's windows it knows only what that seam and the public
// calls tell.
//
// The message queue hears the server through the descriptor registry (core/fd_watch.h) and,
// before it sleeps, through the idle hook (core/idle_hook.h): then the damaged windows are
// presented from their images, window states are brought up to date, the output is flushed, and
// events Xlib has already read (which poll() cannot see) are handled.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "display/display_backend.h"
#include "display/x11/x11_connection.h"
#include "display/x11/x11_selection_owner.h"
#include "display/x11/x11_selection_reader.h"
#include "display/x11/x11_top_window.h"

namespace win::display::x11 {

class X11Display final : public DisplayBackend, public clipboard::ClipboardPublisher {
  public:
    // Connects to the named server (null: $DISPLAY); null, with the reason in error, when it
    // cannot.
    static std::unique_ptr<X11Display> Open(const char* name, std::string& error);
    ~X11Display() override;

    // Makes this the display in use: registers the connection with the queue, the idle work,
    // the clipboard's publisher and the screen size. The destructor undoes it.
    void Attach();

    void Bell(UINT beepType) override;
    SIZE ScreenSize() const override;
    void WindowCreated(HWND window, const RECT& windowRect, HWND owner) override;
    void WindowDestroyed(HWND window) override;
    void WindowShown(HWND window, bool visible) override;
    void WindowPlaced(HWND window, const RECT& windowRect) override;
    void WindowCaptionChanged(HWND window, const std::string& caption) override;
    bool ShowsMinimizedWindows() const override { return windowManager; }
    void WindowIconChanged(HWND window) override;
    void WindowWantsAttention(HWND window, bool wanted) override;
    void WindowPainted(HWND window, const RECT& area) override;
    void WindowActivated(HWND window) override;
    void CaptureChanged(HWND window) override;
    void CursorChanged(WORD stockCursorId) override;
    bool CatchUp() override { return BeforeSleep(); }

    void ClipboardChanged() override;

    // Handles the events Xlib has queued or can read without waiting, up to a button whose
    // message is still queued; whether any event was handled.
    bool ProcessEvents();
    // The work before the queue sleeps; true when events came in meanwhile.
    bool BeforeSleep();

    Connection& Server() { return *connection; }
    SelectionOwner& Selection() { return selection; }
    // The X window of a top-level window; None for none.
    Window XWindowOf(HWND window) const;

  private:
    explicit X11Display(std::unique_ptr<Connection> connection);

    TopWindow* Find(HWND window) const;
    TopWindow* FindX(Window window) const;
    void Dispatch(XEvent& event);
    void OnKey(const XKeyEvent& event, bool down);
    void OnButton(const XButtonEvent& event, bool down);
    void OnMotion(const XMotionEvent& event);
    void OnFocusIn(const XFocusChangeEvent& event);
    void OnFocusOut(const XFocusChangeEvent& event);
    void OnMapped(Window window, bool mapped);
    void OnClientMessage(const XClientMessageEvent& event);
    void OnConfigured(const XConfigureEvent& event);
    void OnWindowProperty(TopWindow& window, const XPropertyEvent& event);
    // The window manager minimised or restored the window on its own: the program hears it
    // as the system command, and a program that refuses keeps the window as it was.
    void OnWindowManagerState(TopWindow& window, bool iconic);
    void ShowIcon(TopWindow& window);
    // The screen point of a point of the X window, as the platform places the window.
    POINT OnScreen(Window window, int x, int y) const;
    void GiveFocus(TopWindow& window);
    void Raise(HWND window);
    void SyncModalStates();
    Cursor CursorFor(WORD stockCursorId);
    void PresentDamaged();

    std::unique_ptr<Connection> connection;
    SelectionOwner selection;
    SelectionReader othersClipboard;
    std::map<HWND, std::unique_ptr<TopWindow>> windows;
    std::map<WORD, Cursor> cursors;
    Cursor currentCursor = None;
    bool attached = false;
    int watchId = 0;
    bool windowManager = false;
    // The window the platform activated while it was not yet viewable: it gets the focus when
    // it is mapped.
    HWND focusPending = nullptr;
    // Our last focus request, so that focus events it made are not taken for the user's.
    HWND focusRequested = nullptr;
    unsigned long focusRequestSerial = 0;
};

}  // namespace win::display::x11
