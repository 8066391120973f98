// The platform's headers come before Xlib's, whose macros (None, Bool, Status) they would trip on.
#include "clipboard/clipboard.h"
#include "core/fd_watch.h"
#include "core/idle_hook.h"
#include "core/message_queue.h"
#include "display/display_host.h"
#include "gdi/screen.h"

#include "display/x11/x11_display.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <poll.h>

#include "display/x11/x11_keyboard.h"

namespace win::display::x11 {

namespace {

struct StockShape {
    WORD id;
    unsigned int shape;
};

constexpr StockShape kShapes[] = {
    {32512, XC_left_ptr},
    {32513, XC_xterm},
    {32514, XC_watch},
    {32515, XC_crosshair},
    {32516, XC_center_ptr},
    {32640, XC_fleur},
    {32641, XC_icon},
    {32642, XC_bottom_right_corner},
    {32643, XC_bottom_left_corner},
    {32644, XC_sb_h_double_arrow},
    {32645, XC_sb_v_double_arrow},
    {32646, XC_fleur},
    {32648, XC_X_cursor},
    {32650, XC_watch},
};

constexpr unsigned int kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// The focus lands on a disabled window (an owner under a modal dialog): the activation goes to
// the enabled window it owns.
HWND EnabledOwnedWindow(HWND handle) {
    if (IsWindowEnabled(handle) != FALSE) {
        return handle;
    }
    for (const HWND owned : Host().OwnedWindows(handle)) {
        if (IsWindowVisible(owned) != FALSE) {
            const HWND enabled = EnabledOwnedWindow(owned);
            if (enabled != nullptr) {
                return enabled;
            }
        }
    }
    return nullptr;
}

bool IsFocusNoise(const XFocusChangeEvent& event) {
    return event.mode == NotifyGrab || event.mode == NotifyUngrab ||
           event.detail == NotifyPointer || event.detail == NotifyInferior;
}

}  // namespace

std::unique_ptr<X11Display> X11Display::Open(const char* name, std::string& error) {
    std::unique_ptr<Connection> connection = Connection::Open(name, error);
    if (connection == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11Display>(new X11Display(std::move(connection)));
}

X11Display::X11Display(std::unique_ptr<Connection> opened)
    : connection(std::move(opened)),
      selection(*connection, clipboard::TheClipboard()),
      othersClipboard(*connection) {
    Bool supported = False;
    // Held keys then repeat as presses alone, as the platform's auto-repeat does.
    XkbSetDetectableAutoRepeat(connection->Xlib(), True, &supported);
    windowManager = connection->WindowManagerRunning();
}

X11Display::~X11Display() {
    if (attached) {
        core::Fds().Unwatch(watchId);
        core::SetIdleHook({});
        clipboard::TheClipboard().SetPublisher(nullptr);
        clipboard::TheClipboard().SetForeignClipboard(nullptr);
        SelectDisplay(nullptr);
    }
    windows.clear();
    for (const auto& [id, cursor] : cursors) {
        XFreeCursor(connection->Xlib(), cursor);
    }
}

void X11Display::Attach() {
    attached = true;
    watchId = core::Fds().Watch(connection->Fd(), POLLIN, [this](int, short) { ProcessEvents(); });
    core::SetIdleHook([this] { return BeforeSleep(); });
    clipboard::TheClipboard().SetPublisher(this);
    clipboard::TheClipboard().SetForeignClipboard(&othersClipboard);
    SelectDisplay(this);
    const SIZE screen = ScreenSize();
    gdi::SetScreenSize(screen.cx, screen.cy);
}

void X11Display::Bell(UINT) {
    XBell(connection->Xlib(), 0);
}

SIZE X11Display::ScreenSize() const {
    ::Display* display = connection->Xlib();
    return SIZE{DisplayWidth(display, connection->ScreenNumber()),
                DisplayHeight(display, connection->ScreenNumber())};
}

TopWindow* X11Display::Find(HWND window) const {
    const auto known = windows.find(window);
    return known != windows.end() ? known->second.get() : nullptr;
}

TopWindow* X11Display::FindX(Window id) const {
    for (const auto& [handle, window] : windows) {
        if (window->Id() == id) {
            return window.get();
        }
    }
    return nullptr;
}

Window X11Display::XWindowOf(HWND window) const {
    const TopWindow* known = Find(window);
    return known != nullptr ? known->Id() : None;
}

void X11Display::WindowCreated(HWND handle, const RECT& windowRect, HWND owner) {
    auto created =
        std::make_unique<TopWindow>(*connection, handle, windowRect, XWindowOf(owner));
    ShowIcon(*created);
    if (currentCursor != None) {
        XDefineCursor(connection->Xlib(), created->Id(), currentCursor);
    }
    windows[handle] = std::move(created);
}

void X11Display::ShowIcon(TopWindow& window) {
    const std::optional<IconPixels> icon = Host().IconOf(window.Handle());
    if (icon) {
        window.SetIcon(*icon);
    }
}

void X11Display::WindowIconChanged(HWND handle) {
    if (TopWindow* window = Find(handle)) {
        ShowIcon(*window);
    }
}

void X11Display::WindowWantsAttention(HWND handle, bool wanted) {
    if (TopWindow* window = Find(handle)) {
        window->SetWantsAttention(wanted, windowManager);
    }
}

void X11Display::WindowDestroyed(HWND handle) {
    if (focusPending == handle) {
        focusPending = nullptr;
    }
    windows.erase(handle);
}

void X11Display::WindowShown(HWND handle, bool visible) {
    TopWindow* window = Find(handle);
    if (window == nullptr) {
        return;
    }
    if (visible) {
        window->SetModal(false, windowManager);
        SyncModalStates();
    }
    window->Show(visible);
    // A window is activated as it is shown, before it is mapped, when it cannot be raised yet:
    // it comes to the front now.
    if (visible && GetActiveWindow() == handle) {
        Raise(handle);
    }
    if (!visible && focusPending == handle) {
        focusPending = nullptr;
    }
}

// Under a window manager a minimised window is iconified where it stands, in the size it had:
// the manager shows it in its taskbar, and the platform's icon place means nothing there.
void X11Display::WindowPlaced(HWND handle, const RECT& windowRect) {
    TopWindow* window = Find(handle);
    if (window == nullptr) {
        return;
    }
    if (windowManager) {
        const bool iconic = IsIconic(handle) != FALSE;
        window->SetIconic(iconic);
        if (iconic) {
            return;
        }
    }
    window->Place(windowRect);
}

void X11Display::WindowCaptionChanged(HWND handle, const std::string& caption) {
    if (TopWindow* window = Find(handle)) {
        window->SetCaption(caption);
    }
}

void X11Display::WindowPainted(HWND handle, const RECT& area) {
    if (TopWindow* window = Find(handle)) {
        window->Damage(&area);
    }
}

void X11Display::WindowActivated(HWND handle) {
    TopWindow* window = Find(handle);
    if (window == nullptr) {
        return;
    }
    Raise(handle);
    if (window->Viewable()) {
        GiveFocus(*window);
    } else {
        focusPending = handle;
    }
}

void X11Display::GiveFocus(TopWindow& window) {
    ::Display* display = connection->Xlib();
    focusPending = nullptr;
    focusRequested = window.Handle();
    focusRequestSerial = NextRequest(display);
    if (windowManager) {
        constexpr long kFromApplication = 1;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window.Id();
        event.xclient.message_type = connection->Names().netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = kFromApplication;
        event.xclient.data.l[1] = static_cast<long>(connection->LastEventTime());
        XSendEvent(display, connection->Root(), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        // Without a window manager the focus follows the platform's activations in the order
        // they are made. A time stamp would not: a window mapped at start-up takes the focus at
        // the server's present time, and a click that came in before it was handled (and
        // activates another window) carries an older time, so the server would ignore it.
        XSetInputFocus(display, window.Id(), RevertToParent, CurrentTime);
    }
}

// The window comes to the front with the windows it owns before it, as the platform stacks them.
void X11Display::Raise(HWND handle) {
    if (TopWindow* window = Find(handle); window != nullptr && window->Shown()) {
        XRaiseWindow(connection->Xlib(), window->Id());
    }
    const std::vector<HWND> owned = Host().OwnedWindows(handle);
    for (auto behind = owned.rbegin(); behind != owned.rend(); ++behind) {
        if (*behind != handle) {
            Raise(*behind);
        }
    }
}

void X11Display::CaptureChanged(HWND handle) {
    ::Display* display = connection->Xlib();
    const HWND topLevel = handle != nullptr ? GetAncestor(handle, GA_ROOT) : nullptr;
    TopWindow* window = topLevel != nullptr ? Find(topLevel) : nullptr;
    if (window == nullptr) {
        XUngrabPointer(display, CurrentTime);
        return;
    }
    XGrabPointer(display, window->Id(), False, kPointerEvents, GrabModeAsync, GrabModeAsync, None,
                 currentCursor, CurrentTime);
}

Cursor X11Display::CursorFor(WORD stockCursorId) {
    const auto known = cursors.find(stockCursorId);
    if (known != cursors.end()) {
        return known->second;
    }
    ::Display* display = connection->Xlib();
    Cursor cursor = None;
    for (const StockShape& stock : kShapes) {
        if (stock.id == stockCursorId) {
            cursor = XCreateFontCursor(display, stock.shape);
        }
    }
    if (cursor == None) {
        // No cursor at all: an empty one-pixel shape.
        const char empty = 0;
        const Pixmap blank = XCreateBitmapFromData(display, connection->Root(), &empty, 1, 1);
        XColor black{};
        cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
        XFreePixmap(display, blank);
    }
    cursors[stockCursorId] = cursor;
    return cursor;
}

void X11Display::CursorChanged(WORD stockCursorId) {
    currentCursor = CursorFor(stockCursorId);
    for (const auto& [handle, window] : windows) {
        XDefineCursor(connection->Xlib(), window->Id(), currentCursor);
    }
    XChangeActivePointerGrab(connection->Xlib(), kPointerEvents, currentCursor, CurrentTime);
}

void X11Display::ClipboardChanged() {
    selection.Claim();
}

bool X11Display::ProcessEvents() {
    ::Display* display = connection->Xlib();
    bool processed = false;
    // The server's events are routed in their order, and input goes where the capture is when it
    // is routed: while a button's message waits to be taken (the press that starts a frame drag,
    // say), what came after it waits in Xlib's queue, so that a press, moves and a release sent
    // in one burst reach the drag that the press begins.
    while (!core::Queue().HoldsButtonMessage() && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        Dispatch(event);
        processed = true;
    }
    return processed;
}

bool X11Display::BeforeSleep() {
    SyncModalStates();
    PresentDamaged();
    // XFlush sends what we asked of the server; the events already read wait in Xlib's queue,
    // where no poll of the connection sees them.
    XFlush(connection->Xlib());
    return ProcessEvents();
}

void X11Display::SyncModalStates() {
    for (const auto& [handle, window] : windows) {
        const HWND owner = GetWindow(handle, GW_OWNER);
        window->SetModal(
            owner != nullptr && IsWindow(owner) != FALSE && IsWindowEnabled(owner) == FALSE,
            windowManager);
    }
}

void X11Display::PresentDamaged() {
    for (const auto& [handle, window] : windows) {
        // An iconified window's image is its icon until the platform has restored it.
        if (!window->Iconic()) {
            window->Present();
        }
    }
}

void X11Display::Dispatch(XEvent& event) {
    switch (event.type) {
        case Expose: {
            const XExposeEvent& exposed = event.xexpose;
            if (TopWindow* window = FindX(exposed.window)) {
                const RECT area{exposed.x, exposed.y, exposed.x + exposed.width,
                                exposed.y + exposed.height};
                window->Damage(&area);
            }
            return;
        }
        case KeyPress:
        case KeyRelease:
            connection->NoteEventTime(event.xkey.time);
            OnKey(event.xkey, event.type == KeyPress);
            return;
        case ButtonPress:
        case ButtonRelease:
            connection->NoteEventTime(event.xbutton.time);
            OnButton(event.xbutton, event.type == ButtonPress);
            return;
        case MotionNotify:
            connection->NoteEventTime(event.xmotion.time);
            OnMotion(event.xmotion);
            return;
        case FocusIn:
            OnFocusIn(event.xfocus);
            return;
        case FocusOut:
            OnFocusOut(event.xfocus);
            return;
        case MapNotify:
            OnMapped(event.xmap.window, true);
            return;
        case UnmapNotify:
            OnMapped(event.xunmap.window, false);
            return;
        case ClientMessage:
            OnClientMessage(event.xclient);
            return;
        case MappingNotify:
            XRefreshKeyboardMapping(&event.xmapping);
            return;
        case SelectionRequest:
            selection.OnRequest(event.xselectionrequest);
            return;
        case SelectionClear:
            selection.OnClear(event.xselectionclear);
            return;
        case ConfigureNotify:
            OnConfigured(event.xconfigure);
            return;
        case PropertyNotify:
            connection->NoteEventTime(event.xproperty.time);
            if (TopWindow* window = FindX(event.xproperty.window)) {
                OnWindowProperty(*window, event.xproperty);
            } else {
                selection.OnPropertyNotify(event.xproperty);
            }
            return;
        default:
            return;
    }
}

void X11Display::OnKey(const XKeyEvent& event, bool down) {
    const KeyRead key = ReadKey(connection->Xlib(), event);
    if (key.virtualKey != 0) {
        Host().Key(key.virtualKey, down, key.character);
    }
}

void X11Display::OnButton(const XButtonEvent& event, bool down) {
    MouseButton button;
    switch (event.button) {
        case Button1:
            button = MouseButton::Left;
            break;
        case Button2:
            button = MouseButton::Middle;
            break;
        case Button3:
            button = MouseButton::Right;
            break;
        default:
            return;  // the wheel: the platform has no message for it
    }
    const POINT position = OnScreen(event.window, event.x, event.y);
    if (down) {
        Host().PressButton(button, position, static_cast<std::uint32_t>(event.time));
    } else {
        Host().ReleaseButton(button, position);
    }
}

void X11Display::OnMotion(const XMotionEvent& event) {
    Host().MoveMouse(OnScreen(event.window, event.x, event.y));
}

POINT X11Display::OnScreen(Window id, int x, int y) const {
    const TopWindow* window = FindX(id);
    RECT placed{};
    if (window == nullptr || GetWindowRect(window->Handle(), &placed) == FALSE) {
        return POINT{x, y};
    }
    return POINT{placed.left + x, placed.top + y};
}

void X11Display::OnFocusIn(const XFocusChangeEvent& event) {
    // Focus events from before our last request are overtaken by it, and so are those that
    // arrive while a window activated before it was mapped waits for the focus: a window opened
    // just as a modal dialog ended, whose focus went back to another window, stays in front.
    if (IsFocusNoise(event) || event.serial < focusRequestSerial || focusPending != nullptr) {
        return;
    }
    const TopWindow* window = FindX(event.window);
    if (window == nullptr || window->Handle() == GetActiveWindow()) {
        return;
    }
    const HWND target = EnabledOwnedWindow(window->Handle());
    if (target != nullptr) {
        SetActiveWindow(target);
    }
}

void X11Display::OnFocusOut(const XFocusChangeEvent& event) {
    if (IsFocusNoise(event) || event.serial < focusRequestSerial || focusPending != nullptr ||
        GetActiveWindow() == nullptr) {
        return;
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(connection->Xlib(), &focus, &revertTo);
    // Only another client's window takes the activation away; a focus that merely reverted
    // (to the root, or none) is the platform's own doing.
    if (focus != None && focus != PointerRoot && focus != connection->Root() &&
        FindX(focus) == nullptr) {
        Host().ActivationLeft();
    }
}

void X11Display::OnMapped(Window id, bool mapped) {
    TopWindow* window = FindX(id);
    if (window == nullptr) {
        return;
    }
    window->NoteMapped(mapped);
    if (!mapped) {
        return;
    }
    window->Damage(nullptr);
    if (focusPending == window->Handle() && GetActiveWindow() == window->Handle()) {
        GiveFocus(*window);
    }
}

void X11Display::OnClientMessage(const XClientMessageEvent& event) {
    const TopWindow* window = FindX(event.window);
    if (window != nullptr && event.message_type == connection->Names().wmProtocols &&
        static_cast<Atom>(event.data.l[0]) == connection->Names().wmDeleteWindow) {
        PostMessageA(window->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// A move or resize from outside (the window manager, another client) reaches the program as
// its own would: WM_WINDOWPOSCHANGED with WM_MOVE and WM_SIZE.
void X11Display::OnConfigured(const XConfigureEvent& event) {
    TopWindow* window = FindX(event.window);
    if (window == nullptr || window->Iconic()) {
        return;
    }
    // A reparenting manager's own report of the window (send_event) is in screen coordinates,
    // as is the server's without a manager; the server's report under one is relative to the
    // manager's frame, which only the server can place on the screen.
    POINT origin{event.x, event.y};
    if (windowManager && event.send_event == False) {
        Window child = None;
        int x = 0;
        int y = 0;
        if (XTranslateCoordinates(connection->Xlib(), window->Id(), connection->Root(), 0, 0, &x,
                                  &y, &child) == False) {
            return;
        }
        origin = POINT{x, y};
    }
    const RECT actual{origin.x, origin.y, origin.x + event.width, origin.y + event.height};
    const std::optional<RECT> moved = window->NoteConfigured(actual, event.serial);
    if (!moved || IsIconic(window->Handle()) != FALSE) {
        return;
    }
    SetWindowPos(window->Handle(), nullptr, moved->left, moved->top, moved->right - moved->left,
                 moved->bottom - moved->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void X11Display::OnWindowProperty(TopWindow& window, const XPropertyEvent& event) {
    if (event.atom != connection->Names().wmState || event.state != PropertyNewValue) {
        return;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(
        connection->Xlib(), window.Id(), connection->Names().wmState, 0, 2, False,
        connection->Names().wmState, &type, &format, &count, &after, &data);
    long state = WithdrawnState;
    if (status == Success && format == 32 && count >= 1 && data != nullptr) {
        state = reinterpret_cast<const long*>(data)[0];
    }
    if (data != nullptr) {
        XFree(data);
    }
    if ((state == IconicState || state == NormalState) &&
        window.NoteWindowManagerState(state == IconicState)) {
        OnWindowManagerState(window, state == IconicState);
    }
}

void X11Display::OnWindowManagerState(TopWindow& window, bool iconic) {
    const HWND handle = window.Handle();
    SendMessageA(handle, WM_SYSCOMMAND, iconic ? SC_MINIMIZE : SC_RESTORE, 0);
    TopWindow* still = Find(handle);
    if (still != nullptr && (IsIconic(handle) != FALSE) != iconic) {
        still->SetIconic(!iconic);
    }
}

}  // namespace win::display::x11
