// The connection to the X server: the display, its default screen, the atoms the backend speaks
// in, server timestamps, and what happens when the server goes away (the program ends with a
// clear message) or refuses a request (the error is noted, never fatal).
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace win::display::x11 {

struct Atoms {
    Atom wmProtocols;
    Atom wmDeleteWindow;
    Atom utf8String;
    Atom wmState;
    Atom netWmName;
    Atom netWmIconName;
    Atom netWmIcon;
    Atom netWmPid;
    Atom netWmState;
    Atom netWmStateModal;
    Atom netWmStateDemandsAttention;
    Atom netWmWindowType;
    Atom netWmWindowTypeNormal;
    Atom netWmWindowTypeDialog;
    Atom netActiveWindow;
    Atom netSupportingWmCheck;
    Atom motifWmHints;
    Atom clipboard;
    Atom targets;
    Atom timestamp;
    Atom incr;
    Atom multiple;
    Atom stampProperty;
};

class Connection {
  public:
    // Opens the named display (null: $DISPLAY); null, with the reason in error, when it cannot.
    static std::unique_ptr<Connection> Open(const char* name, std::string& error);
    ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ::Display* Xlib() const { return display; }
    int ScreenNumber() const { return screen; }
    Window Root() const { return root; }
    Visual* ScreenVisual() const;
    int Fd() const { return ConnectionNumber(display); }
    const Atoms& Names() const { return atoms; }
    Atom Intern(const std::string& name) const;
    std::string NameOf(Atom atom) const;

    // An unmapped window of ours that owns selections and fetches timestamps.
    Window Helper() const { return helper; }
    // The newest server time an event brought; CurrentTime before the first.
    Time LastEventTime() const { return lastTime; }
    void NoteEventTime(Time time);
    // A real server time: the newest event time, or one fetched from the server.
    Time ServerTime();

    // Whether a window manager announces itself on the screen (_NET_SUPPORTING_WM_CHECK).
    bool WindowManagerRunning() const;

    // How many requests the server refused so far.
    static unsigned long RefusedRequests();

  private:
    explicit Connection(::Display* display);

    ::Display* display;
    int screen;
    Window root;
    Window helper;
    Atoms atoms{};
    Time lastTime = CurrentTime;
};

}  // namespace win::display::x11
