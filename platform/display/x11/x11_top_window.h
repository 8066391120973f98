// The X window of one top-level window: undecorated (the platform draws its own frame), placed
// where the platform places it, named with its caption, and showing the window's backing image.
// Nothing is ever erased on the server (no background), so exposure and repainting never flash:
// the pixels come straight from the image.
#pragma once


#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "display/display_host.h"
#include "gdi/area_list.h"
#include "win/user.h"

#include "display/x11/x11_connection.h"
#include "display/x11/x11_image_writer.h"

namespace win::display::x11 {

class TopWindow {
  public:
    // transientFor: the X window of the window's owner, or None.
    TopWindow(Connection& connection, HWND handle, const RECT& placement, Window transientFor);
    ~TopWindow();

    TopWindow(const TopWindow&) = delete;
    TopWindow& operator=(const TopWindow&) = delete;

    Window Id() const { return window; }
    HWND Handle() const { return handle; }

    // The caption, Windows-1252; also the name the desktop gives the minimised window.
    void SetCaption(const std::string& caption);
    void SetIcon(const IconPixels& icon);
    // Marks the window modal for the window manager, or as asking for the user's attention
    // (with the urgency hint); whether one runs decides who writes the state (while the window
    // is managed it is the manager's, asked by a client message).
    void SetModal(bool modal, bool windowManagerRunning);
    bool Modal() const { return modal; }
    void SetWantsAttention(bool wanted, bool windowManagerRunning);

    void Place(const RECT& placement);
    void Show(bool visible);
    // What the server says about mapping (MapNotify / UnmapNotify).
    void NoteMapped(bool mapped) { viewable = mapped; }
    bool Viewable() const { return viewable; }
    bool Shown() const { return shown; }

    // Minimised through the window manager (iconic), or back to normal; a hidden window takes
    // the state when it is shown.
    void SetIconic(bool iconic);
    bool Iconic() const { return iconic; }
    // The window manager's WM_STATE: true when it changed the state on its own (a taskbar, its
    // keys), false when it only did what was asked.
    bool NoteWindowManagerState(bool iconicNow);
    // Where the server has put the window (screen coordinates), with the serial of the event
    // that says so: the placement, when someone else (a window manager, another client) moved
    // or resized it; nothing when it is where the platform put it, or on its way there, or when
    // the event is older than the platform's last placement (a restack reports the geometry of
    // its moment too).
    std::optional<RECT> NoteConfigured(const RECT& actual, unsigned long serial);

    // Part of the window (window coordinates) to bring up to date from the image; null: all.
    void Damage(const RECT* area);
    bool Damaged() const { return !damage.Empty(); }
    // Copies the damaged parts of the window's image, and nothing else, to the server; a window
    // the server does not show keeps its damage (and its image is not rasterised) until it does.
    void Present();

  private:
    void SetFixedProperties(Window transientFor);
    void WriteHints();
    void WriteState();
    void ChangeState(Atom state, bool add, bool windowManagerRunning);
    void Resize(int newWidth, int newHeight);

    Connection& connection;
    HWND handle;
    Window window;
    // Made once the window is: it draws on it.
    std::optional<ImageWriter> writer;
    int width;
    int height;
    bool shown = false;
    bool viewable = false;
    bool modal = false;
    bool wantsAttention = false;
    bool iconic = false;
    // State changes asked of the window manager that it has not confirmed yet.
    int unansweredStateRequests = 0;
    RECT serverRect;
    // The request serial of the last placement asked of the server.
    unsigned long placeSerial = 0;
    // Placements asked of the server and not yet seen back, oldest first.
    std::deque<RECT> requested;
    gdi::AreaList damage;
};

}  // namespace win::display::x11
