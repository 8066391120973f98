/*
 * Opens one link to an X server and sets up what later calls share: process-wide Xlib error
 * handlers, a table of atoms and a hidden helper window. Open connects first and builds the object
 * only on success, so the other methods can rely on a live display pointer. The stored time is fed
 * by NoteEventTime and read by ServerTime, which asks the server through the helper window only
 * while nothing is stored.
 */
#include "display/x11/x11_connection.h"

#include <X11/Xatom.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win::display::x11 {

namespace {

// Kept for the message when the connection breaks, when nothing else can be asked of Xlib.
char serverName[256] = "";
// Xlib's error handlers belong to the process and get no pointer of ours, so the count is shared
// by all connections.
unsigned long refused = 0;

[[noreturn]] void EndProgram() {
    std::fprintf(stderr, "%s: the connection to the X server %s was lost; ending\n",
                 program_invocation_short_name, serverName);
    // _Exit flushes no streams and runs no destructors or exit handlers, so nothing calls Xlib
    // again on the dead connection.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

int OnConnectionLost(::Display*) {
    EndProgram();
}

// A refused request (a window another client just destroyed, focus on a window not yet
// viewable) costs only that request.
int OnRequestRefused(::Display*, XErrorEvent*) {
    ++refused;
    return 0;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open(const char* name, std::string& error) {
    ::Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        // Xlib reads DISPLAY itself when given null, so the message names the same source.
        const char* shown = name != nullptr ? name : std::getenv("DISPLAY");
        error =
            std::string("cannot open the X display \"") + (shown != nullptr ? shown : "") + "\"";
        return nullptr;
    }
    // Copied while the display is still good; a longer name is cut to fit, with its terminator
    // kept.
    std::snprintf(serverName, sizeof serverName, "\"%s\"", DisplayString(display));
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnRequestRefused);
    return std::unique_ptr<Connection>(new Connection(display));
}

Connection::Connection(::Display* opened)
    : display(opened), screen(DefaultScreen(opened)), root(RootWindow(opened, screen)) {
    // The order must match the fields of Atoms one for one: the assertion below catches a
    // differing count, not two swapped names.
    const char* names[] = {"WM_PROTOCOLS",
                           "WM_DELETE_WINDOW",
                           "UTF8_STRING",
                           "WM_STATE",
                           "_NET_WM_NAME",
                           "_NET_WM_ICON_NAME",
                           "_NET_WM_ICON",
                           "_NET_WM_PID",
                           "_NET_WM_STATE",
                           "_NET_WM_STATE_MODAL",
                           "_NET_WM_STATE_DEMANDS_ATTENTION",
                           "_NET_WM_WINDOW_TYPE",
                           "_NET_WM_WINDOW_TYPE_NORMAL",
                           "_NET_WM_WINDOW_TYPE_DIALOG",
                           "_NET_ACTIVE_WINDOW",
                           "_NET_SUPPORTING_WM_CHECK",
                           "_MOTIF_WM_HINTS",
                           "CLIPBOARD",
                           "TARGETS",
                           "TIMESTAMP",
                           "INCR",
                           "MULTIPLE",
                           "_QUORVEL_TIMESTAMP"};
    constexpr int kCount = static_cast<int>(sizeof names / sizeof names[0]);
    static_assert(sizeof(Atoms) == kCount * sizeof(Atom));
    Atom interned[kCount];
    // One call fetches the whole table instead of a round trip per name; False has the server
    // create names it doesn't know yet.
    XInternAtoms(display, const_cast<char**>(names), kCount, False, interned);
    std::memcpy(&atoms, interned, sizeof atoms);

    XSetWindowAttributes attributes{};
    // ServerTime waits for a PropertyNotify on this window; without this mask it would block
    // forever.
    attributes.event_mask = PropertyChangeMask;
    helper = XCreateWindow(display, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, CWEventMask, &attributes);
}

Connection::~Connection() {
    XDestroyWindow(display, helper);
    XCloseDisplay(display);
}

Visual* Connection::ScreenVisual() const {
    return DefaultVisual(display, screen);
}

Atom Connection::Intern(const std::string& name) const {
    return XInternAtom(display, name.c_str(), False);
}

std::string Connection::NameOf(Atom atom) const {
    if (atom == None) {
        return {};
    }
    char* name = XGetAtomName(display, atom);
    // An atom the server doesn't know is refused: the error handler counts it and the result is an
    // empty name.
    if (name == nullptr) {
        return {};
    }
    std::string result(name);
    XFree(name);
    return result;
}

void Connection::NoteEventTime(Time time) {
    // CurrentTime is zero, the mark for "nothing stored yet", so it must not overwrite a real
    // time.
    if (time != CurrentTime) {
        lastTime = time;
    }
}

Time Connection::ServerTime() {
    if (lastTime != CurrentTime) {
        return lastTime;
    }
    // Appending nothing to a property of our own makes the server send a PropertyNotify that
    // carries its present time.
    XChangeProperty(display, helper, atoms.stampProperty, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    // Sends the buffered request, then blocks until the match arrives; other events stay queued in
    // their order.
    XIfEvent(
        display, &event,
        [](::Display*, XEvent* candidate, XPointer argument) -> Bool {
            const auto* self = reinterpret_cast<const Connection*>(argument);
            return candidate->type == PropertyNotify &&
                           candidate->xproperty.window == self->helper &&
                           candidate->xproperty.atom == self->atoms.stampProperty
                       ? True
                       : False;
        },
        reinterpret_cast<XPointer>(this));
    lastTime = event.xproperty.time;
    return lastTime;
}

bool Connection::WindowManagerRunning() const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, root, atoms.netSupportingWmCheck, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // A missing property also returns Success, but with type None and count 0, so status alone
    // proves nothing.
    const bool announced = status == Success && type == XA_WINDOW && format == 32 && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return announced;
}

// Errors arrive asynchronously: a request counts here only once Xlib has read the server's reply
// to it, for instance after XSync.
unsigned long Connection::RefusedRequests() {
    return refused;
}

}  // namespace win::display::x11
