/*
 * Drives an X server as a test's eyes and hands: it finds and inspects windows, sends input
 * through XTest, takes pictures and exchanges the clipboard. One connection serves all of it, and
 * its event queue is shared, so a method that takes events out of it hides them from the others. A
 * hidden window, receiver, is the endpoint for clipboard transfers. Input and drawing methods end
 * with XSync, so the server has processed the request on return, though the program under test may
 * not have reacted yet.
 */
#include "harness/x_client.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace e2e {

namespace {

// Both colour channels' bits of an XImage pixel, moved to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    // A mask without bits would keep the loop below from ending and make the division one by zero.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    // The channel's highest value, used to stretch it to 0..255. For mask 0xF800 the shift is 11
    // and bits is 31, so a channel value of 31 gives 255 and 16 gives 131.
    const unsigned long bits = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / bits);
}

// The program's windows come and go while the test looks at them: a request on a window just
// destroyed fails, which the test sees as an empty answer instead of ending.
int IgnoreRefusal(::Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

// An RGB24 surface holds 32 bits a pixel with the colour as 0xRRGGBB, the layout Capture produces,
// so pixels are copied unconverted. Cairo needs the flush before its memory is written directly
// and the dirty mark afterwards.
bool Screenshot::SavePng(const std::string& path) const {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and chosen by cairo, so the row is found from it and not from
        // width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            row[x] = At(x, y);
        }
    }
    cairo_surface_mark_dirty(image);
    const bool written = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return written;
}

// When the server cannot be opened, display stays null and no window is made; the methods that
// talk to the server need an open display.
XClient::XClient(const std::string& name) {
    display = XOpenDisplay(name.c_str());
    if (display == nullptr) {
        return;
    }
    // Xlib keeps one error handler for the whole process, so this also covers other connections
    // the test opens.
    XSetErrorHandler(IgnoreRefusal);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // Never mapped, so it does not show up on screen. It selects property changes because
    // incremental clipboard transfers and TakeClipboard's timestamp both arrive as PropertyNotify.
    receiver = XCreateWindow(display, Root(), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, CWEventMask, &attributes);
}

XClient::~XClient() {
    if (display != nullptr) {
        // Closing the connection also makes the server destroy the windows created through it,
        // receiver and leftover covers included.
        XCloseDisplay(display);
    }
}

Window XClient::Root() const {
    return DefaultRootWindow(display);
}

Atom XClient::AtomNamed(const std::string& name) const {
    // False creates the atom if the server does not know it yet, so asking for a new name works.
    return XInternAtom(display, name.c_str(), False);
}

std::string XClient::NameOf(Atom atom) const {
    char* name = atom != None ? XGetAtomName(display, atom) : nullptr;
    if (name == nullptr) {
        return {};
    }
    std::string result(name);
    XFree(name);
    return result;
}

// Nothing comes back both for a window that is gone and for a property that is not set; in the
// second case the call succeeds with type None. The length counts 32-bit units, so 1 << 24 allows
// 64 MiB in one request.
std::optional<Property> XClient::Read(Window window, const std::string& name) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, AtomNamed(name), 0, 1 << 24, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success ||
        type == None) {
        if (data != nullptr) {
            XFree(data);
        }
        return std::nullopt;
    }
    Property property{type, format, {}, {}};
    if (format == 8) {
        property.bytes.assign(reinterpret_cast<const char*>(data), count);
    } else if (format == 32) {
        // Xlib delivers 32-bit items as an array of long, even where long has 64 bits, so count is
        // a number of longs and not of 4-byte units.
        const long* values = reinterpret_cast<const long*>(data);
        property.longs.assign(values, values + count);
    }
    XFree(data);
    return property;
}

// WM_NAME is the fallback for an absent _NET_WM_NAME; one that is present but empty is taken as
// the name.
std::string XClient::NameOfWindow(Window window) const {
    std::optional<Property> name = Read(window, "_NET_WM_NAME");
    if (!name) {
        name = Read(window, "WM_NAME");
    }
    return name ? name->bytes : std::string();
}

Window XClient::FindWindow(const std::string& name) const {
    return FindNamed(name, false);
}

Window XClient::FindShownWindow(const std::string& name) const {
    return FindNamed(name, true);
}

// A top-level window is a child of the root, or under a reparenting window manager a child of
// the manager's frame (or of a window inside it).
Window XClient::FindNamed(const std::string& name, bool mappedOnly) const {
    std::vector<Window> found;
    // Depth 3 reaches children of the root, of a frame, and of a window inside the frame. One
    // match is enough, so the search stops there.
    CollectNamedUnder(Root(), name, mappedOnly, 3, 1, found);
    return found.empty() ? None : found.front();
}

int XClient::CountShownWindows(const std::string& name) const {
    std::vector<Window> found;
    CollectNamedUnder(Root(), name, true, 3, SIZE_MAX, found);
    return static_cast<int>(found.size());
}

// Appends matches to found until it holds wanted entries. The children of a window are all
// compared before any of them is descended into, so a match at this level comes ahead of deeper
// ones below its siblings.
void XClient::CollectNamedUnder(Window under, const std::string& name, bool mappedOnly, int depth,
                                std::size_t wanted, std::vector<Window>& found) const {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree returns 0 when the window vanished during the walk; that branch then adds
    // nothing.
    if (depth == 0 || XQueryTree(display, under, &root, &parent, &children, &count) == 0) {
        return;
    }
    for (unsigned int index = 0; index < count && found.size() < wanted; ++index) {
        if (NameOfWindow(children[index]) == name && (!mappedOnly || Mapped(children[index]))) {
            found.push_back(children[index]);
        }
    }
    for (unsigned int index = 0; index < count && found.size() < wanted; ++index) {
        // The window manager puts WM_STATE on the client windows it manages. What lies below one
        // is the program's own inner windows, not top-level ones, so the walk stops there.
        if (!Read(children[index], "WM_STATE")) {
            CollectNamedUnder(children[index], name, mappedOnly, depth - 1, wanted, found);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
}

void XClient::Raise(Window window) {
    XRaiseWindow(display, window);
    XSync(display, False);
}

// A message to the root with these two masks is how the window manager receives requests about
// another client's window. At most five values fit; missing ones stay 0. On return the server has
// the message, but the manager may not have acted, so callers must wait for the effect.
void XClient::AskWindowManager(Window window, const std::string& message,
                               const std::vector<long>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomNamed(message);
    event.xclient.format = 32;
    for (std::size_t index = 0; index < data.size() && index < 5; ++index) {
        event.xclient.data.l[index] = data[index];
    }
    XSendEvent(display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

void XClient::MinimizeAsTaskbar(Window window) {
    AskWindowManager(window, "WM_CHANGE_STATE", {IconicState});
}

void XClient::ActivateAsTaskbar(Window window) {
    // Source 2 marks the request as coming from a pager, a direct user action, which managers
    // treat less strictly than a program activating itself.
    constexpr long kFromPager = 2;
    AskWindowManager(window, "_NET_ACTIVE_WINDOW", {kFromPager, CurrentTime, None});
}

void XClient::MoveResizeAsTaskbar(Window window, const Geometry& geometry) {
    // Gravity static (the window's own corner), x, y, width and height given, from a pager.
    constexpr long kStatic = StaticGravity;
    // Bits 8 to 11 say that x, y, width and height are present, and bits 12 to 15 hold the source.
    // With StaticGravity, 10, the first value is 0x2F0A.
    constexpr long kAllGiven = 0xF << 8;
    constexpr long kFromPager = 2 << 12;
    AskWindowManager(window, "_NET_MOVERESIZE_WINDOW",
                     {kStatic | kAllGiven | kFromPager, geometry.x, geometry.y, geometry.width,
                      geometry.height});
}

// A window without WM_STATE is not managed, which counts as withdrawn.
long XClient::WindowState(Window window) const {
    const std::optional<Property> state = Read(window, "WM_STATE");
    return state && !state->longs.empty() ? state->longs[0] : WithdrawnState;
}

bool XClient::HasNetState(Window window, const std::string& state) const {
    const std::optional<Property> states = Read(window, "_NET_WM_STATE");
    const Atom wanted = AtomNamed(state);
    return states && std::find(states->longs.begin(), states->longs.end(),
                               static_cast<long>(wanted)) != states->longs.end();
}

bool XClient::Urgent(Window window) const {
    XWMHints* hints = XGetWMHints(display, window);
    // XGetWMHints gives null for a window that has set no hints, which is read as not urgent.
    const bool urgent = hints != nullptr && (hints->flags & XUrgencyHint) != 0;
    if (hints != nullptr) {
        XFree(hints);
    }
    return urgent;
}

// Without override_redirect a window manager takes this window over and may frame or move it,
// unlike one from Cover. It may thus not be viewable yet on return. The name is set before mapping
// so that the manager finds it when it first looks.
Window XClient::OpenOwnWindow(const Geometry& area, const std::string& name) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x808080;
    const Window own =
        XCreateWindow(display, Root(), area.x, area.y, static_cast<unsigned>(area.width),
                      static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel, &attributes);
    XStoreName(display, own, name.c_str());
    XMapRaised(display, own);
    XSync(display, False);
    return own;
}

// None after the timeout, as the last search left it.
Window XClient::WaitForWindow(const std::string& name, Milliseconds timeout) const {
    Window found = None;
    WaitUntil(
        [&] {
            found = FindShownWindow(name);
            return found != None;
        },
        timeout);
    return found;
}

// IsViewable requires the ancestors to be mapped too, so a window inside an unmapped frame counts
// as not mapped. So does a destroyed one, which means WaitForMapped with false also succeeds when
// the window goes away.
bool XClient::Mapped(Window window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool XClient::WaitForMapped(Window window, bool mapped, Milliseconds timeout) const {
    return WaitUntil([&] { return Mapped(window) == mapped; }, timeout);
}

Geometry XClient::GeometryOf(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own origin is translated to the root instead. Without borders, a window at 4, 24 in a frame
    // at 100, 50 is reported at 104, 74.
    XTranslateCoordinates(display, window, Root(), 0, 0, &x, &y, &child);
    return Geometry{x, y, attributes.width, attributes.height};
}

// Besides a window this can be None or PointerRoot, the server's values for no focus and for focus
// following the pointer.
Window XClient::FocusedWindow() const {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

void XClient::MovePointer(int x, int y) {
    // Screen -1 means the one the pointer is on; x and y are root coordinates.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

void XClient::PressButton(unsigned int button) {
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
}

void XClient::ReleaseButton(unsigned int button) {
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void XClient::Click(int x, int y, unsigned int button) {
    MovePointer(x, y);
    PressButton(button);
    ReleaseButton(button);
}

// Both clicks go to the server in one batch, so the server's times of the presses lie close
// together however loaded the machine is.
void XClient::DoubleClick(int x, int y) {
    // Click is not reused here, since it waits for the server after each step and would spread the
    // presses out.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(display, Button1, True, CurrentTime);
        XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    }
    XSync(display, False);
}

// The server is sent a key, not a symbol: XK_A and XK_a share one keycode, so a capital needs
// Shift held as well, for example through TypeKey's modifiers.
void XClient::PressKey(KeySym symbol) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), True, CurrentTime);
    XSync(display, False);
}

void XClient::ReleaseKey(KeySym symbol) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), False, CurrentTime);
    XSync(display, False);
}

void XClient::TypeKey(KeySym symbol, const std::vector<KeySym>& modifiers) {
    for (const KeySym modifier : modifiers) {
        PressKey(modifier);
    }
    PressKey(symbol);
    ReleaseKey(symbol);
    // Modifiers go up in reverse order, as a hand would do it: Control, Shift, T is released as T,
    // Shift, Control. None is left held for the next input.
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        ReleaseKey(*modifier);
    }
}

// The server refuses the image of an unmapped window, for instance, and the caller then gets
// nothing.
std::optional<Screenshot> XClient::Capture(Window window) const {
    const Geometry geometry = GeometryOf(window);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(geometry.width),
                              static_cast<unsigned>(geometry.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    Screenshot shot{geometry.width, geometry.height, {}};
    shot.pixels.reserve(static_cast<std::size_t>(geometry.width) *
                        static_cast<std::size_t>(geometry.height));
    for (int y = 0; y < geometry.height; ++y) {
        for (int x = 0; x < geometry.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Packs each pixel as 0xRRGGBB whatever the visual's masks are, row by row from the
            // top, so x, y lies at index y * width + x.
            shot.pixels.push_back((Channel(pixel, image->red_mask) << 16) |
                                  (Channel(pixel, image->green_mask) << 8) |
                                  Channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return shot;
}

// Paints over the content of a window from outside; its program is not told, so the colour stays
// until something repaints there. rgb is used directly as a pixel value, which fits visuals laid
// out as 0xRRGGBB.
void XClient::FillOn(Window window, const Geometry& area, std::uint32_t rgb) {
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, rgb);
    XFillRectangle(display, window, gc, area.x, area.y, static_cast<unsigned>(area.width),
                   static_cast<unsigned>(area.height));
    XFreeGC(display, gc);
    XSync(display, False);
}

Window XClient::Cover(const Geometry& area, std::uint32_t rgb) {
    XSetWindowAttributes attributes{};
    // Keeps a window manager from intercepting the mapping, so the cover has no frame and lies
    // exactly on area once XSync returns. The caller removes it with Uncover.
    attributes.override_redirect = True;
    attributes.background_pixel = rgb;
    const Window cover =
        XCreateWindow(display, Root(), area.x, area.y, static_cast<unsigned>(area.width),
                      static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    return cover;
}

void XClient::Uncover(Window cover) {
    XDestroyWindow(display, cover);
    XSync(display, False);
}

// Takes the first matching event and leaves others queued. The queue is checked before the clock,
// so an event that is already there is found even with no time left.
bool XClient::WaitForEvent(XEvent& event, int type, Window window, Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (XCheckTypedWindowEvent(display, window, type, &event) != False) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // Any traffic from the server wakes the poll, so the loop looks again and waits just for
        // the time that remains; unrelated events do not extend the timeout.
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        poll(&ready, 1, static_cast<int>(left.count()));
    }
}

// Deleting while reading matters for incremental transfers: the deletion tells the owner to send
// the next piece. Unlike Read, a missing property gives a result with type None, which
// ReadClipboard tells apart from a failed request.
std::optional<Property> XClient::ReadAndDelete(Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success) {
        return std::nullopt;
    }
    Property read{type, format, {}, {}};
    if (format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        read.longs.assign(values, values + count);
    } else if (data != nullptr) {
        // count is in items, so format 16 takes two bytes for each.
        read.bytes.assign(reinterpret_cast<const char*>(data),
                          count * static_cast<unsigned long>(format / 8));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return read;
}

std::optional<XClient::Conversion> XClient::ReadClipboard(const std::string& target,
                                                          Milliseconds timeout) {
    const Atom property = AtomNamed("QUORVEL_E2E_CLIPBOARD");
    // What an earlier conversion left behind must not pass for this one's answer.
    XSync(display, False);
    XEvent stale;
    while (XCheckWindowEvent(display, receiver, PropertyChangeMask, &stale) != False ||
           XCheckTypedWindowEvent(display, receiver, SelectionNotify, &stale) != False) {
    }
    XConvertSelection(display, AtomNamed("CLIPBOARD"), AtomNamed(target), property, receiver,
                      CurrentTime);
    XFlush(display);
    XEvent event;
    // The answer names no property when the clipboard has no owner or its owner cannot supply the
    // target.
    if (!WaitForEvent(event, SelectionNotify, receiver, timeout) ||
        event.xselection.property == None) {
        return std::nullopt;
    }
    // If the value is an INCR announcement, this deletion is also what starts the transfer.
    std::optional<Property> first = ReadAndDelete(receiver, property);
    if (!first) {
        return std::nullopt;
    }
    if (first->type != AtomNamed("INCR")) {
        std::string bytes = first->bytes;
        // The items are kept as raw longs, sizeof(long) bytes each; ClipboardTargets takes them
        // apart by the same size.
        if (first->format == 32) {
            bytes.assign(reinterpret_cast<const char*>(first->longs.data()),
                         first->longs.size() * sizeof(long));
        }
        return Conversion{NameOf(first->type), bytes, false};
    }
    // In pieces: each new value is a piece; an empty one ends the transfer.
    Conversion whole{{}, {}, true};
    for (;;) {
        // The timeout starts anew for each event, so it bounds a stall and not the whole transfer.
        if (!WaitForEvent(event, PropertyNotify, receiver, timeout)) {
            return std::nullopt;
        }
        // Our own deletions are reported here too, as PropertyDelete, and must not be taken for
        // pieces.
        if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) {
            continue;
        }
        std::optional<Property> piece = ReadAndDelete(receiver, property);
        if (!piece) {
            return std::nullopt;
        }
        // A change already read (the INCR announcement's own, say): nothing is there now.
        if (piece->type == None) {
            continue;
        }
        // The pieces "ab", "c" and an empty one give "abc".
        if (piece->bytes.empty()) {
            return whole;
        }
        whole.type = NameOf(piece->type);
        whole.bytes += piece->bytes;
    }
}

// The names keep the owner's order. An empty list can mean no owner, a refusal or no answer in
// time.
std::vector<std::string> XClient::ClipboardTargets() {
    std::vector<std::string> names;
    const std::optional<Conversion> targets = ReadClipboard("TARGETS");
    if (!targets) {
        return names;
    }
    const auto* atoms = reinterpret_cast<const long*>(targets->bytes.data());
    for (std::size_t index = 0; index < targets->bytes.size() / sizeof(long); ++index) {
        names.push_back(NameOf(static_cast<Atom>(atoms[index])));
    }
    return names;
}

bool XClient::TakeClipboard() {
    // A real timestamp, as ICCCM asks: one from a property change of our own.
    XChangeProperty(display, receiver, AtomNamed("QUORVEL_E2E_STAMP"), XA_STRING, 8, PropModeAppend,
                    nullptr, 0);
    XFlush(display);
    XEvent event;
    if (!WaitForEvent(event, PropertyNotify, receiver, kPatience)) {
        return false;
    }
    XSetSelectionOwner(display, AtomNamed("CLIPBOARD"), receiver, event.xproperty.time);
    // The server silently ignores a claim whose time is older than the current owner's, so success
    // is known just by asking who owns the clipboard now.
    return ClipboardOwner() == receiver;
}

Window XClient::ClipboardOwner() const {
    return XGetSelectionOwner(display, AtomNamed("CLIPBOARD"));
}

// Must succeed before WaitForBell, which recognises bells by the event base stored here.
bool XClient::ListenForBells() {
    int opcode = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &xkbEventBase, &error, &major, &minor) == False) {
        return false;
    }
    // The first mask says which selections to change and the second their new value, so bell
    // events are switched on and others left alone.
    if (XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask) == False) {
        return false;
    }
    // The selection must reach the server before whatever the test does next rings the bell.
    XSync(display, False);
    return true;
}

// A bell that rang earlier and is still queued counts. All events read on the way are discarded,
// including ones another method might wait for.
bool XClient::WaitForBell(Milliseconds timeout) {
    return WaitUntil(
        [&] {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                // Xkb events share a single event type, so the bell is told from the others by
                // xkb_type.
                if (event.type == xkbEventBase &&
                    reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify) {
                    return true;
                }
            }
            return false;
        },
        timeout);
}

}  // namespace e2e
