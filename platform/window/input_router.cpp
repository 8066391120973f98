/*
 * Turns raw mouse and keyboard events into queued window messages and keeps the key state that
 * programs read back. A mouse event updates the physical state, finds its target by capture or
 * hit-testing, lets the window answer WM_SETCURSOR and WM_MOUSEACTIVATE, and is then queued; a key
 * goes to the focus or active window. Two key tables are kept apart: physicalKeys changes as
 * events arrive, while keys changes in Synchronize as messages leave the queue, so GetKeyState
 * matches the message being handled. Handlers called on the way may destroy windows, so handles
 * are looked up again after such calls.
 */
#include "window/input_router.h"

#include <cstdlib>
#include <cstring>

#include "clock/clock.h"
#include "display/display_backend.h"
#include "window/focus_activation.h"
#include "window/window_class.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// In milliseconds, and inclusive: a second press exactly 500 ms after the first still makes a
// double click.
constexpr std::uint64_t kDoubleClickTime = 500;
// Client mouse messages map onto their non-client twins by this offset (WM_MOUSEMOVE to
// WM_NCMOUSEMOVE, WM_LBUTTONDOWN to WM_NCLBUTTONDOWN, ...).
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
// A button's double click follows its down message; its up message follows the down one.
constexpr UINT kDoubleClickStep = 2;
constexpr UINT kUpStep = 1;

struct ButtonMessages {
    UINT down;
    int virtualKey;
};

// A value outside the enumeration counts as the left button.
ButtonMessages MessagesOf(MouseButton button) {
    switch (button) {
        case MouseButton::Right:
            return {WM_RBUTTONDOWN, VK_RBUTTON};
        case MouseButton::Middle:
            return {WM_MBUTTONDOWN, VK_MBUTTON};
        case MouseButton::Left:
        default:
            return {WM_LBUTTONDOWN, VK_LBUTTON};
    }
}

// Double-click messages need no test here, because DoubleClickOf makes them only after this check.
bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// The casts keep the low 16 bits, so negative coordinates survive: -5 is stored as 0xFFFB, which
// GET_X_LPARAM reads back as -5.
LPARAM PackPoint(POINT point) {
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// The windows under the point, deepest and frontmost first, then the ones beneath, then their
// parents. Hidden windows and disabled children (with what they hold) are passed over.
void CollectUnder(HWND handle, POINT point, std::vector<HWND>& out) {
    const WindowObject* window = Tree().Find(handle);
    // A disabled top-level window is not passed over here: HitTarget must find it to report
    // HTERROR.
    if (window == nullptr || !window->HasStyle(WS_VISIBLE) ||
        (window->IsChildWindow() && window->HasStyle(WS_DISABLED))) {
        return;
    }
    const RECT rect = Tree().WindowRectOnScreen(*window);
    if (!PtInRect(&rect, point)) {
        return;
    }
    // The client rectangle is shifted so that its top left corner lies at the client origin on
    // screen, where it can be compared with the point.
    RECT client = window->clientRect;
    const POINT origin = Tree().ClientOriginOnScreen(*window);
    OffsetRect(&client, origin.x - client.left, origin.y - client.top);
    // Children are searched only through the client area, so a child reaching over its parent's
    // frame is not hit there.
    if (PtInRect(&client, point) && !window->IsMinimized()) {
        for (const HWND child : window->children) {
            CollectUnder(child, point, out);
        }
    }
    out.push_back(handle);
}

}  // namespace

// The key arrays have no initialiser in the class; zero means up and not toggled.
InputRouter::InputRouter() {
    std::memset(keys, 0, sizeof keys);
    std::memset(physicalKeys, 0, sizeof physicalKeys);
}

void InputRouter::MoveMouse(POINT position) {
    MouseEvent(WM_MOUSEMOVE, position, 0, false);
}

void InputRouter::PressButton(MouseButton button, POINT position) {
    const ButtonMessages messages = MessagesOf(button);
    MouseEvent(messages.down, position, messages.virtualKey, true,
               PressTime{false, clock::CurrentClock().Now()});
}

void InputRouter::PressButton(MouseButton button, POINT position, std::uint32_t serverTime) {
    const ButtonMessages messages = MessagesOf(button);
    MouseEvent(messages.down, position, messages.virtualKey, true, PressTime{true, serverTime});
}

void InputRouter::ReleaseButton(MouseButton button, POINT position) {
    const ButtonMessages messages = MessagesOf(button);
    MouseEvent(messages.down + kUpStep, position, messages.virtualKey, false);
}

// Returns the window that accepts the point, with its answer in hitCode, or null if none does.
// Handles are collected before any message is sent, since a WM_NCHITTEST handler may change the
// tree being walked.
HWND InputRouter::HitTarget(POINT position, LRESULT& hitCode) const {
    std::vector<HWND> under;
    for (const HWND topLevel : Tree().TopLevels()) {
        CollectUnder(topLevel, position, under);
        // The first top-level window under the point ends the search, so HTTRANSPARENT passes the
        // point on only within that window's own tree.
        if (!under.empty()) {
            break;
        }
    }
    for (const HWND candidate : under) {
        const WindowObject* topLevel = Tree().TopLevelOf(candidate);
        // A disabled top-level window blocks its whole tree: it becomes the target itself, and no
        // WM_NCHITTEST is sent.
        if (topLevel != nullptr && topLevel->HasStyle(WS_DISABLED)) {
            hitCode = HTERROR;
            return topLevel->handle;
        }
        hitCode = SendMessageA(candidate, WM_NCHITTEST, 0, PackPoint(position));
        // A candidate destroyed by its own or an earlier handler is skipped, whatever code came
        // back.
        if (Tree().Find(candidate) != nullptr && hitCode != HTTRANSPARENT) {
            return candidate;
        }
    }
    return nullptr;
}

// The steps run in a fixed order: state, target, cursor, activation, double click, queue. A
// buttonKey of 0 means a move.
void InputRouter::MouseEvent(UINT clientMessage, POINT position, int buttonKey, bool down,
                             PressTime time) {
    // Cursor and button state are recorded first, so they stay right even when no window takes the
    // event.
    cursor = position;
    if (buttonKey != 0) {
        physicalKeys[buttonKey] = down ? static_cast<BYTE>(physicalKeys[buttonKey] | 0x80)
                                       : static_cast<BYTE>(physicalKeys[buttonKey] & ~0x80);
    }
    // With a live capture no hit test is made and the code stays HTCLIENT, so the capturing window
    // gets client messages even when the pointer is outside it.
    LRESULT hit = HTCLIENT;
    HWND target = Tree().Find(capture) != nullptr ? capture : HitTarget(position, hit);
    if (target == nullptr) {
        return;
    }
    if (target != capture) {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
        // A disabled window is told of the press or move through WM_SETCURSOR alone. The handler
        // may also have destroyed the target.
        if (hit == HTERROR || Tree().Find(target) == nullptr) {
            return;
        }
    }
    UINT message = clientMessage;
    if (IsButtonDown(clientMessage)) {
        const WindowObject* topLevel = Tree().TopLevelOf(target);
        if (topLevel != nullptr && Focus().active != topLevel->handle) {
            // Copied out because the WM_MOUSEACTIVATE handler may destroy the window that topLevel
            // points to.
            const HWND topHandle = topLevel->handle;
            const LRESULT answer =
                SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topHandle),
                             MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
            if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
                Activate(topHandle, WA_CLICKACTIVE);
            }
            // The two "eat" answers swallow the press, which is then neither queued nor remembered
            // for a double click.
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT ||
                Tree().Find(target) == nullptr) {
                return;
            }
        }
        message = DoubleClickOf(clientMessage, target, hit != HTCLIENT, position, time);
    }
    const WindowObject* window = Tree().Find(target);
    core::QueuedMessage queued{};
    queued.input = true;
    queued.message.hwnd = target;
    queued.message.time = GetTickCount();
    queued.message.pt = position;
    if (hit == HTCLIENT) {
        // Screen coordinates become client ones: a point at x 130 with the client origin at 100 is
        // sent as 30.
        const POINT origin = Tree().ClientOriginOnScreen(*window);
        queued.message.message = message;
        queued.message.wParam = MouseKeyFlags();
        queued.message.lParam = PackPoint(POINT{position.x - origin.x, position.y - origin.y});
    } else {
        // Non-client messages carry the hit code in wParam and keep screen coordinates. The offset
        // also fits a double click: 0x203 becomes 0xA3.
        queued.message.message = message - kNonClientOffset;
        queued.message.wParam = static_cast<WPARAM>(hit);
        queued.message.lParam = PackPoint(position);
    }
    // message still holds the client number here, so non-client moves take this path too.
    if (message == WM_MOUSEMOVE) {
        core::Queue().PostMouseMove(queued);
    } else {
        core::Queue().Post(queued);
    }
}

// Returns the double-click message if this press completes a pair, else downMessage, and remembers
// the press for next time. Presses pair only on the same window, with the same button, in the same
// kind of area and on the same clock.
UINT InputRouter::DoubleClickOf(UINT downMessage, HWND target, bool nonClient, POINT position,
                                PressTime now) {
    const WindowObject* window = Tree().Find(target);
    const bool classWants =
        nonClient || (window != nullptr && (window->windowClass->style & CS_DBLCLKS) != 0);
    // The server's clock is 32 bits of milliseconds and wraps.
    const std::uint64_t sinceLast =
        now.fromServer ? static_cast<std::uint32_t>(now.milliseconds - lastClick.time.milliseconds)
                       : now.milliseconds - lastClick.time.milliseconds;
    // The metrics give the full width and height of the area around the first press, so half is
    // allowed to each side.
    const int slackX = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const int slackY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const bool isDouble =
        lastClick.valid && lastClick.window == target && lastClick.message == downMessage &&
        lastClick.nonClient == nonClient && lastClick.time.fromServer == now.fromServer &&
        sinceLast <= kDoubleClickTime && std::abs(position.x - lastClick.position.x) <= slackX &&
        std::abs(position.y - lastClick.position.y) <= slackY;
    if (isDouble && classWants) {
        // Forgetting the pair makes a third quick press an ordinary down message instead of a
        // second double click.
        lastClick.valid = false;
        return downMessage + kDoubleClickStep;
    }
    // This also runs for a pair whose class lacks CS_DBLCLKS; the later press then becomes the one
    // to compare with.
    lastClick = LastClick{target, downMessage, nonClient, now, position, true};
    return downMessage;
}

// Reads the physical state, already updated by MouseEvent, so a down message includes its own
// button and an up message does not.
WPARAM InputRouter::MouseKeyFlags() const {
    WPARAM flags = 0;
    const struct {
        int key;
        WPARAM flag;
    } map[] = {{VK_LBUTTON, MK_LBUTTON},
               {VK_RBUTTON, MK_RBUTTON},
               {VK_MBUTTON, MK_MBUTTON},
               {VK_SHIFT, MK_SHIFT},
               {VK_CONTROL, MK_CONTROL}};
    for (const auto& entry : map) {
        if (PhysicallyDown(entry.key)) {
            flags |= entry.flag;
        }
    }
    return flags;
}

// Records the key, picks the target and message kind, and queues the message. Codes outside 1 to
// 255 are ignored, which keeps the array index in range.
void InputRouter::Key(int virtualKey, bool down, char character) {
    if (virtualKey <= 0 || virtualKey > 0xFF) {
        return;
    }
    // Must be read before the update below, or each press would look like a repeat.
    const bool wasDown = PhysicallyDown(virtualKey);
    physicalKeys[virtualKey] = down ? static_cast<BYTE>(physicalKeys[virtualKey] | 0x80)
                                    : static_cast<BYTE>(physicalKeys[virtualKey] & ~0x80);
    HWND target = Focus().focus;
    // With no focus the active window hears every key as a system key.
    bool system = target == nullptr;
    if (target == nullptr) {
        target = Focus().active;
    }
    if (Tree().Find(target) == nullptr) {
        return;
    }
    // Read after the update, so pressing Alt itself already gives WM_SYSKEYDOWN. Ctrl with Alt
    // gives ordinary key messages unless the key is F10 or there is no focus.
    const bool alt = PhysicallyDown(VK_MENU);
    system = system || virtualKey == VK_F10 || (alt && !PhysicallyDown(VK_CONTROL));
    const UINT message =
        system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    // Without Alt, a first press gives 0x00000001, a repeat 0x40000001 and a release 0xC0000001:
    // bit 30 tells that the key was down before, bit 31 that it is going up.
    DWORD flags = 1;  // repeat count
    if (alt) {
        flags |= 1u << 29;
    }
    if (wasDown || !down) {
        flags |= 1u << 30;
    }
    if (!down) {
        flags |= 1u << 31;
    }
    core::QueuedMessage queued{};
    queued.input = true;
    queued.character = down ? character : '\0';
    queued.message =
        MSG{target,         message, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(flags),
            GetTickCount(), cursor};
    core::Queue().Post(queued);
}

// Returns the previous capture. An unknown window, or the one already capturing, changes nothing
// and sends no message.
HWND InputRouter::SetCapture(HWND window) {
    const HWND previous = capture;
    if (Tree().Find(window) == nullptr || window == previous) {
        return previous;
    }
    // Set before WM_CAPTURECHANGED goes out, so the old window's handler already sees the new
    // capture.
    capture = window;
    display::CurrentDisplay().CaptureChanged(window);
    if (Tree().Find(previous) != nullptr) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

void InputRouter::ReleaseCapture() {
    const HWND previous = capture;
    if (previous == nullptr) {
        return;
    }
    // Cleared before the message is sent, so a handler that calls ReleaseCapture again returns at
    // once instead of recursing.
    capture = nullptr;
    display::CurrentDisplay().CaptureChanged(nullptr);
    if (Tree().Find(previous) != nullptr) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    }
}

SHORT InputRouter::KeyState(int virtualKey) const {
    if (virtualKey <= 0 || virtualKey > 0xFF) {
        return 0;
    }
    const BYTE state = keys[virtualKey];
    // A key that is down gives a negative SHORT (0xFF80 is -128), which callers test with < 0; bit
    // 0 is the toggle.
    return static_cast<SHORT>(((state & 0x80) != 0 ? 0xFF80 : 0) | (state & 0x01));
}

void InputRouter::Synchronize(const core::QueuedMessage& queued) {
    const MSG& message = queued.message;
    // The toggle flips only when the key goes from up to down, so repeats leave it alone. Caps
    // Lock from 0x00 goes to 0x81 when pressed, 0x01 when released, 0x80 when pressed again and
    // 0x00 at the end.
    auto press = [this](int key, bool down) {
        BYTE& state = keys[key];
        if (down && (state & 0x80) == 0) {
            state ^= 0x01;
        }
        state = down ? static_cast<BYTE>(state | 0x80) : static_cast<BYTE>(state & ~0x80);
    };
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            press(static_cast<int>(message.wParam & 0xFF), true);
            // Kept for CharacterOf, because MSG has no field for the character.
            lastKeyMessage = message;
            lastKeyCharacter = queued.character;
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            press(static_cast<int>(message.wParam & 0xFF), false);
            return;
        default:
            break;
    }
    // Non-client numbers lie below WM_MOUSEFIRST and are raised to their client twins, so one
    // table serves both: 0xA1 becomes 0x201.
    const UINT client =
        message.message < WM_MOUSEFIRST ? message.message + kNonClientOffset : message.message;
    const struct {
        UINT down;
        int key;
    } buttons[] = {
        {WM_LBUTTONDOWN, VK_LBUTTON}, {WM_RBUTTONDOWN, VK_RBUTTON}, {WM_MBUTTONDOWN, VK_MBUTTON}};
    for (const auto& button : buttons) {
        // A double click replaces the second down message, so it must count as a press too.
        if (client == button.down || client == button.down + kDoubleClickStep) {
            press(button.key, true);
        } else if (client == button.down + kUpStep) {
            press(button.key, false);
        }
    }
}

// Fields are compared because the caller may hand in a copy of the message; a mismatch gives 0,
// and TranslateMessage then uses the keyboard layout.
char InputRouter::CharacterOf(const MSG& message) const {
    const bool same =
        message.hwnd == lastKeyMessage.hwnd && message.message == lastKeyMessage.message &&
        message.wParam == lastKeyMessage.wParam && message.lParam == lastKeyMessage.lParam &&
        message.time == lastKeyMessage.time;
    return same ? lastKeyCharacter : '\0';
}

// The window gets no WM_CAPTURECHANGED, unlike in ReleaseCapture. Dropping the click keeps it from
// pairing with a later press if the handle is used again.
void InputRouter::Forget(HWND window) {
    if (capture == window) {
        capture = nullptr;
        display::CurrentDisplay().CaptureChanged(nullptr);
    }
    if (lastClick.window == window) {
        lastClick.valid = false;
    }
}

// One router, built on first use, is shared by input sources, the queue and the API functions
// below.
InputRouter& Input() {
    static InputRouter router;
    return router;
}

}  // namespace win::window

namespace win {

using window::Input;

SHORT GetKeyState(int virtualKey) {
    return Input().KeyState(virtualKey);
}

HWND SetCapture(HWND window) {
    return Input().SetCapture(window);
}

BOOL ReleaseCapture() {
    Input().ReleaseCapture();
    return TRUE;
}

// A captured handle whose window no longer exists reads as no capture.
HWND GetCapture() {
    return window::Tree().Find(Input().Capture()) != nullptr ? Input().Capture() : nullptr;
}

// Gives the position of the latest mouse event received, which may be ahead of the messages still
// queued.
BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = Input().CursorPosition();
    return TRUE;
}

}  // namespace win
