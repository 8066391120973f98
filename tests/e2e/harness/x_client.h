// The test's own connection to the X server: it finds a program's windows by name, reads their
// properties, drives them with XTest as a user would, takes screenshots, and reads the CLIPBOARD
// selection as any other program of the desktop would (INCR transfers included).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness/wait.h"

namespace e2e {

struct Geometry {
    int x;
    int y;
    int width;
    int height;
};

// Pixels as 0x00RRGGBB, rows top to bottom.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool SavePng(const std::string& path) const;
};

// A property as it was read: its type and its items (bytes for format 8, longs for 32).
struct Property {
    Atom type = None;
    int format = 0;
    std::string bytes;
    std::vector<long> longs;
};

class XClient {
  public:
    explicit XClient(const std::string& display);
    ~XClient();

    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return display != nullptr; }
    ::Display* Xlib() const { return display; }
    Window Root() const;
    Atom AtomNamed(const std::string& name) const;
    std::string NameOf(Atom atom) const;

    // The top-level window named so (UTF-8, _NET_WM_NAME or else WM_NAME), None when there is
    // none; waiting for it to be mapped when asked.
    Window FindWindow(const std::string& name) const;
    // A mapped top-level window of that name among those that may share it (a hidden main window
    // and a box with its caption, say); None when none is mapped.
    Window FindShownWindow(const std::string& name) const;
    Window WaitForWindow(const std::string& name, Milliseconds timeout = kPatience) const;
    // How many mapped top-level windows have that name.
    int CountShownWindows(const std::string& name) const;
    // Puts the window above its siblings, as a user bringing it to the front would.
    void Raise(Window window);
    bool Mapped(Window window) const;
    bool WaitForMapped(Window window, bool mapped, Milliseconds timeout = kPatience) const;
    std::optional<Property> Read(Window window, const std::string& property) const;
    std::string NameOfWindow(Window window) const;
    Geometry GeometryOf(Window window) const;
    Window FocusedWindow() const;

    // Input through XTest, at root coordinates.
    void MovePointer(int x, int y);
    void PressButton(unsigned int button);
    void ReleaseButton(unsigned int button);
    void Click(int x, int y, unsigned int button = 1);
    // Two clicks of the left button, as quick as a user's double click.
    void DoubleClick(int x, int y);
    void PressKey(KeySym symbol);
    void ReleaseKey(KeySym symbol);
    // Press and release, with the modifier keys held around it.
    void TypeKey(KeySym symbol, const std::vector<KeySym>& modifiers = {});

    std::optional<Screenshot> Capture(Window window) const;

    // What a taskbar or pager asks of the window manager for a window: a client message to the
    // root (WM_CHANGE_STATE, _NET_ACTIVE_WINDOW, _NET_MOVERESIZE_WINDOW).
    void AskWindowManager(Window window, const std::string& message, const std::vector<long>& data);
    void MinimizeAsTaskbar(Window window);
    void ActivateAsTaskbar(Window window);
    void MoveResizeAsTaskbar(Window window, const Geometry& geometry);
    // WM_STATE as a taskbar reads it (WithdrawnState without one), whether _NET_WM_STATE holds
    // the state named, and whether WM_HINTS carries the urgency hint.
    long WindowState(Window window) const;
    bool HasNetState(Window window, const std::string& state) const;
    bool Urgent(Window window) const;
    // A plain window of the test's own, named, managed by the window manager if one runs.
    Window OpenOwnWindow(const Geometry& area, const std::string& name);

    // Fills part of another program's window (window coordinates) with colour, as any client
    // may draw on any window; the server keeps it there until something is drawn over it.
    void FillOn(Window window, const Geometry& area, std::uint32_t rgb);

    // A window of the test's own covering that part of the screen, filled with colour.
    Window Cover(const Geometry& area, std::uint32_t rgb);
    void Uncover(Window cover);

    // The targets the CLIPBOARD's owner offers (names).
    std::vector<std::string> ClipboardTargets();
    // The CLIPBOARD converted to the target: its bytes and the type they came as (by name).
    struct Conversion {
        std::string type;
        std::string bytes;
        bool incremental = false;
    };
    std::optional<Conversion> ReadClipboard(const std::string& target,
                                            Milliseconds timeout = kPatience);
    // Takes the CLIPBOARD over, as a program copying something would.
    bool TakeClipboard();
    Window ClipboardOwner() const;

    // Listens for the server's bell from now on; WaitForBell tells whether one rang.
    bool ListenForBells();
    bool WaitForBell(Milliseconds timeout = kPatience);

  private:
    Window FindNamed(const std::string& name, bool mappedOnly) const;
    // Gathers up to wanted top-level windows of that name under a window, depth levels down.
    void CollectNamedUnder(Window under, const std::string& name, bool mappedOnly, int depth,
                           std::size_t wanted, std::vector<Window>& found) const;
    bool WaitForEvent(XEvent& event, int type, Window window, Milliseconds timeout);
    std::optional<Property> ReadAndDelete(Window window, Atom property);

    ::Display* display = nullptr;
    Window receiver = None;
    int xkbEventBase = -1;
};

}  // namespace e2e
