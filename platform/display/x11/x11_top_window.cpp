// The platform's headers come before Xlib's, whose macros (None, Bool, Status) they would trip on.
#include "gdi/window_canvas.h"
#include "text/windows1252.h"

#include "display/x11/x11_top_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>

namespace win::display::x11 {

namespace {

// X has no empty windows: a window the platform gives no area is kept at one pixel.
int AtLeastOne(LONG extent) {
    // An empty or inverted RECT gives zero or less here, and X answers a zero width or height with
    // a BadValue error. Edges 10 and 10 give 1.
    return std::max(1, static_cast<int>(extent));
}

// ICCCM's STRING is Latin-1; a caption with characters beyond it goes as UTF-8 there too.
bool FitsLatin1(std::string_view caption) {
    // A plain char may be signed, so the cast comes first. Byte 0xE9 is U+00E9 and fits; byte
    // 0x80, the euro sign, is U+20AC and sends the caption to UTF-8.
    return std::all_of(caption.begin(), caption.end(), [](char byte) {
        return text::UnicodeOf1252(static_cast<unsigned char>(byte)) <= 0xFF;
    });
}

// Only for a caption FitsLatin1 accepted: the cast keeps the low eight bits, so U+20AC would come
// out as the byte 0xAC.
std::string Latin1Of(std::string_view caption) {
    std::string latin1;
    for (const char byte : caption) {
        latin1.push_back(static_cast<char>(text::UnicodeOf1252(static_cast<unsigned char>(byte))));
    }
    return latin1;
}

void SetTextProperty(::Display* display, Window window, Atom property, Atom type,
                     const std::string& value) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
}

// Xlib takes format 32 data as an array of long, even where a long has 64 bits, and sends 32 bits
// of each. A vector of 32-bit integers would be read past its end there.
void SetLongs(::Display* display, Window window, Atom property, Atom type,
              const std::vector<long>& values) {
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

}  // namespace

// serverRect is built from width and height, which the class declares before it. Place then runs
// with the geometry the window was just created with, so it writes the size hints and sends no
// move. The window stays unmapped until Show.
TopWindow::TopWindow(Connection& owner, HWND windowHandle, const RECT& placement,
                     Window transientFor)
    : connection(owner),
      handle(windowHandle),
      width(AtLeastOne(placement.right - placement.left)),
      height(AtLeastOne(placement.bottom - placement.top)),
      serverRect{placement.left, placement.top, placement.left + width, placement.top + height} {
    ::Display* display = connection.Xlib();
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | FocusChangeMask |
                            StructureNotifyMask | PropertyChangeMask;
    window = XCreateWindow(display, connection.Root(), placement.left, placement.top,
                           static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                           CopyFromParent, InputOutput, CopyFromParent,
                           CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask, &attributes);
    SetFixedProperties(transientFor);
    Place(placement);
    writer.emplace(connection, window);
}

TopWindow::~TopWindow() {
    // The writer draws on the window, so it goes first; left to the member destructors, which run
    // after this body, it would outlive the window.
    writer.reset();
    XDestroyWindow(connection.Xlib(), window);
}

void TopWindow::SetFixedProperties(Window transientFor) {
    ::Display* display = connection.Xlib();
    const Atoms& atoms = connection.Names();

    XClassHint classHint{};
    char name[] = "quorvel";
    classHint.res_name = name;
    classHint.res_class = name;
    XSetClassHint(display, window, &classHint);

    WriteHints();

    // With this protocol announced, the manager's close button sends a client message instead of
    // cutting the program's connection.
    Atom protocols[] = {atoms.wmDeleteWindow};
    XSetWMProtocols(display, window, protocols, 1);

    // The platform draws caption and frame itself: no decorations from the window manager.
    constexpr long kMotifDecorationsFlag = 2;
    // The first value says which of the others count; with the decorations flag alone, the zero in
    // third place asks for no decorations.
    SetLongs(display, window, atoms.motifWmHints, atoms.motifWmHints,
             {kMotifDecorationsFlag, 0, 0, 0, 0});
    SetLongs(display, window, atoms.netWmPid, XA_CARDINAL, {static_cast<long>(getpid())});
    const Atom type =
        transientFor != None ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal;
    SetLongs(display, window, atoms.netWmWindowType, XA_ATOM, {static_cast<long>(type)});
    if (transientFor != None) {
        XSetTransientForHint(display, window, transientFor);
    }
}

// XSetWMHints replaces the whole property, so each call rebuilds all hints from wantsAttention and
// iconic; callers change those members first.
void TopWindow::WriteHints() {
    XWMHints hints{};
    hints.flags = InputHint | StateHint | (wantsAttention ? XUrgencyHint : 0);
    hints.input = True;
    hints.initial_state = iconic ? IconicState : NormalState;
    XSetWMHints(connection.Xlib(), window, &hints);
}

void TopWindow::SetCaption(const std::string& caption) {
    ::Display* display = connection.Xlib();
    const Atoms& atoms = connection.Names();
    const std::string utf8 = text::Utf8From1252(caption);
    // Managers that know EWMH read this UTF-8 pair; older ones read WM_NAME and WM_ICON_NAME
    // below, whose type tells them the encoding.
    SetTextProperty(display, window, atoms.netWmName, atoms.utf8String, utf8);
    SetTextProperty(display, window, atoms.netWmIconName, atoms.utf8String, utf8);
    const bool latin1 = FitsLatin1(caption);
    const Atom type = latin1 ? XA_STRING : atoms.utf8String;
    const std::string bytes = latin1 ? Latin1Of(caption) : utf8;
    SetTextProperty(display, window, XA_WM_NAME, type, bytes);
    SetTextProperty(display, window, XA_WM_ICON_NAME, type, bytes);
}

void TopWindow::SetIcon(const IconPixels& icon) {
    const auto count = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    if (icon.width <= 0 || icon.height <= 0 || icon.argb.size() != count) {
        return;
    }
    // The EWMH layout is width, height, then the pixels: a 16 by 16 icon makes 258 values.
    std::vector<long> values{icon.width, icon.height};
    values.insert(values.end(), icon.argb.begin(), icon.argb.end());
    SetLongs(connection.Xlib(), window, connection.Names().netWmIcon, XA_CARDINAL, values);
}

void TopWindow::SetModal(bool wanted, bool windowManagerRunning) {
    if (wanted == modal) {
        return;
    }
    modal = wanted;
    ChangeState(connection.Names().netWmStateModal, modal, windowManagerRunning);
}

void TopWindow::SetWantsAttention(bool wanted, bool windowManagerRunning) {
    if (wanted == wantsAttention) {
        return;
    }
    wantsAttention = wanted;
    WriteHints();
    ChangeState(connection.Names().netWmStateDemandsAttention, wantsAttention,
                windowManagerRunning);
}

// A window the manager manages (shown, iconic or not) has its state changed by asking; before
// that, and without a manager, the property is the window's own to write.
void TopWindow::ChangeState(Atom state, bool add, bool windowManagerRunning) {
    if (!shown || !windowManagerRunning) {
        WriteState();
        return;
    }
    constexpr long kRemove = 0;
    constexpr long kAdd = 1;
    constexpr long kFromApplication = 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = connection.Names().netWmState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? kAdd : kRemove;
    event.xclient.data.l[1] = static_cast<long>(state);
    event.xclient.data.l[3] = kFromApplication;
    // The request goes to the root window with both substructure masks, which is how it reaches
    // the manager that selected redirection there.
    XSendEvent(connection.Xlib(), connection.Root(), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Replaces the complete list; with neither state set, an empty property is written, which clears
// earlier ones.
void TopWindow::WriteState() {
    std::vector<long> states;
    if (modal) {
        states.push_back(static_cast<long>(connection.Names().netWmStateModal));
    }
    if (wantsAttention) {
        states.push_back(static_cast<long>(connection.Names().netWmStateDemandsAttention));
    }
    SetLongs(connection.Xlib(), window, connection.Names().netWmState, XA_ATOM, states);
}

void TopWindow::Place(const RECT& placement) {
    const int newWidth = AtLeastOne(placement.right - placement.left);
    const int newHeight = AtLeastOne(placement.bottom - placement.top);
    XSizeHints hints{};
    // Static gravity: the window itself, not a frame around it, goes where the platform puts
    // it, so what the manager reports back is the platform's own placement.
    hints.flags = USPosition | USSize | PPosition | PSize | PWinGravity;
    hints.x = placement.left;
    hints.y = placement.top;
    hints.width = newWidth;
    hints.height = newHeight;
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(connection.Xlib(), window, &hints);
    const RECT target{placement.left, placement.top, placement.left + newWidth,
                      placement.top + newHeight};
    // Compared after the clamping: a placement from 10 to 10 became 10 to 11, so repeating it
    // sends nothing.
    if (EqualRect(&target, &serverRect) == FALSE) {
        // Read just before the move, this is the serial that request will carry. Read after it, it
        // would name the following request, and NoteConfigured would dismiss events the move
        // itself caused.
        placeSerial = NextRequest(connection.Xlib());
        XMoveResizeWindow(connection.Xlib(), window, placement.left, placement.top,
                          static_cast<unsigned>(newWidth), static_cast<unsigned>(newHeight));
        serverRect = target;
        // A drag asks for many placements before the first comes back; enough are kept to
        // recognise them all.
        constexpr std::size_t kRemembered = 64;
        requested.push_back(target);
        if (requested.size() > kRemembered) {
            requested.pop_front();
        }
    }
    Resize(newWidth, newHeight);
}

void TopWindow::Resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) {
        return;
    }
    width = newWidth;
    height = newHeight;
    Damage(nullptr);
}

std::optional<RECT> TopWindow::NoteConfigured(const RECT& actual, unsigned long serial) {
    // The search starts at the oldest. With A, B and C asked and B reported, A and B are dropped
    // and C is still awaited.
    const auto echo = std::find_if(requested.begin(), requested.end(), [&](const RECT& asked) {
        return EqualRect(&asked, &actual) != FALSE;
    });
    if (echo != requested.end()) {
        // Ours; the ones asked before it are overtaken.
        requested.erase(requested.begin(), echo + 1);
        return std::nullopt;
    }
    // An event with a serial below placeSerial was produced before the server handled the last
    // move. Taken for someone else's move, it would pull the window back to an old place.
    if (serial < placeSerial || EqualRect(&actual, &serverRect) != FALSE) {
        return std::nullopt;
    }
    // Someone else's geometry holds now, so the awaited ones are forgotten, and a later Place at
    // this same spot sends no request.
    requested.clear();
    serverRect = actual;
    Resize(AtLeastOne(actual.right - actual.left), AtLeastOne(actual.bottom - actual.top));
    return actual;
}

void TopWindow::Show(bool visible) {
    if (visible == shown) {
        return;
    }
    shown = visible;
    if (visible) {
        // Hints and state are written before mapping because the manager reads them when it takes
        // the window on. The state is written at each showing, since EWMH has managers remove it
        // from a withdrawn window.
        WriteHints();
        WriteState();
        ++unansweredStateRequests;
        XMapWindow(connection.Xlib(), window);
        Damage(nullptr);
    } else {
        // Withdrawing tells a reparenting window manager too.
        XWithdrawWindow(connection.Xlib(), window, connection.ScreenNumber());
        // Cleared at once instead of on UnmapNotify, so Present stops drawing right away and new
        // damage waits for the next showing.
        viewable = false;
        unansweredStateRequests = 0;
    }
}

void TopWindow::SetIconic(bool wanted) {
    if (wanted == iconic) {
        return;
    }
    iconic = wanted;
    WriteHints();
    if (!shown) {
        return;
    }
    ++unansweredStateRequests;
    if (iconic) {
        XIconifyWindow(connection.Xlib(), window, connection.ScreenNumber());
    } else {
        // Mapping an iconic window asks for it in the normal state.
        XMapWindow(connection.Xlib(), window);
    }
}

// A window shown and at once minimised has two requests open. The normal state arriving first
// differs from iconic, lowers the count to 1 and is ignored; the iconic state then matches and
// clears it. After that, a differing state is the manager's own doing and is adopted.
bool TopWindow::NoteWindowManagerState(bool iconicNow) {
    if (iconicNow == iconic) {
        unansweredStateRequests = 0;
        return false;
    }
    if (unansweredStateRequests > 0) {
        --unansweredStateRequests;
        return false;
    }
    iconic = iconicNow;
    return true;
}

void TopWindow::Damage(const RECT* area) {
    const RECT whole{0, 0, width, height};
    damage.Add(area != nullptr ? *area : whole, whole);
}

void TopWindow::Present() {
    // Tested before Take, so the damage of a window that is not viewable survives until the server
    // maps it.
    if (damage.Empty() || !viewable) {
        return;
    }
    gdi::WindowCanvas* canvas = Host().CanvasOf(handle);
    const std::vector<RECT> areas = damage.Take();
    if (canvas == nullptr) {
        return;
    }
    cairo_surface_t* pixels = canvas->Pixels();
    for (const RECT& area : areas) {
        writer->Put(pixels, area);
    }
}

}  // namespace win::display::x11
