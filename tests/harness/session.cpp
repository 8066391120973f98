/*
 * Runs windows under a manual clock and lets a test act as user and message loop. The constructor
 * selects the clock and screen size, and the destructor removes the windows and leftover messages
 * before letting go of the clock. Input goes through the input router, Pump dispatches what is
 * queued, and RunUntil alternates pumping with jumps to the next timer deadline. Within this code,
 * time moves in RunUntil and RunFor alone, so pumping by itself does not bring a later timer due.
 */
#include "harness/session.h"

#include <deque>
#include <variant>
#include <vector>

#include "clock/clock.h"
#include "core/idle_hook.h"
#include "core/timer_table.h"
#include "gdi/gdi_object.h"
#include "window/input_router.h"
#include "window/window_painting.h"
#include "window/window_tree.h"

namespace harness {

using namespace win;

namespace {

// A paint that never validates would keep the pump busy for ever; this many messages at one
// moment of manual time is taken as that.
constexpr int kMessagesPerPump = 100000;

POINT ToScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

}  // namespace

Session::Session(SIZE screen) : idleHook(core::CurrentIdleHook()) {
    Display().SetScreenSize(screen);
    Display().ForgetBells();
    clock::SelectClock(&clock);
}

Session::~Session() {
    // The earlier hook goes back before the teardown below, so a hook installed by the test is no
    // longer current while windows are destroyed and the queue is emptied.
    core::SetIdleHook(idleHook);
    // Top-level windows go with what they own and hold; what is left in the queue goes too.
    while (!window::Tree().TopLevels().empty()) {
        // The front is fetched anew each time, because destroying one window can remove others
        // that it owns and change the list.
        DestroyWindow(window::Tree().TopLevels().front());
    }
    MSG message{};
    // Messages are removed without being dispatched. A WM_QUIT left behind would otherwise reach
    // the next session.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    }
    // The selected clock is a member of this object, so it is deselected before it is destroyed.
    clock::SelectClock(nullptr);
    Display().SetScreenSize(SIZE{1024, 768});
}

bool Session::Pump() {
    MSG message{};
    for (int count = 0; count < kMessagesPerPump; ++count) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
            return true;
        }
        if (message.message == WM_QUIT) {
            // WM_QUIT is noted and pumping goes on, so messages still queued behind it are
            // dispatched too.
            quitCode = static_cast<int>(message.wParam);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Reached after kMessagesPerPump messages without an empty queue; RunUntil gives up on this
    // result.
    return false;
}

bool Session::RunUntil(const std::function<bool()>& condition, std::uint64_t limitMs) {
    const std::uint64_t end = clock.Now() + limitMs;
    for (;;) {
        if (!Pump()) {
            return false;
        }
        // Tested after pumping, so it sees the effect of messages already queued, even with a
        // limit of 0.
        if (condition()) {
            return true;
        }
        const auto deadline = core::Timers().NextDeadline(nullptr);
        // A deadline exactly at the end still runs. From 1000 with a limit of 500, a timer at 1200
        // is run but one at 1600 is not, and the clock then stays at 1200.
        if (!deadline || *deadline > end) {
            return false;
        }
        clock.AdvanceTo(*deadline);
    }
}

void Session::RunFor(std::uint64_t spanMs) {
    // Taken before RunUntil moves the clock; computed afterwards, the end would lie too late.
    const std::uint64_t end = clock.Now() + spanMs;
    RunUntil([] { return false; }, spanMs);
    // RunUntil stops at the last deadline within the span, such as 480 of 500. This covers the
    // remaining 20, and the last Pump handles what is then due.
    clock.AdvanceTo(end);
    Pump();
}

HWND Session::FindTopLevel(const std::string& caption) {
    for (const HWND window : window::Tree().TopLevels()) {
        if (TextOf(window) == caption) {
            return window;
        }
    }
    return nullptr;
}

HWND Session::FindChild(HWND parent, int id) {
    // Searches level by level, so a direct child is found before a deeper window with the same id.
    // The parent itself is not compared.
    std::deque<HWND> waiting{parent};
    while (!waiting.empty()) {
        const window::WindowObject* window = window::Tree().Find(waiting.front());
        waiting.pop_front();
        if (window == nullptr) {
            continue;
        }
        for (const HWND child : window->children) {
            if (GetWindowLongPtrA(child, GWLP_ID) == id) {
                return child;
            }
            waiting.push_back(child);
        }
    }
    return nullptr;
}

std::string Session::TextOf(HWND window) {
    // One byte more than the length for the terminator, so an empty caption still has a valid
    // buffer.
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void Session::MoveMouse(HWND window, POINT client) {
    MoveMouseOnScreen(ToScreen(window, client));
}

void Session::Click(HWND window, POINT client) {
    PressMouse(window, client);
    ReleaseMouse(window, client);
}

void Session::PressMouse(HWND window, POINT client) {
    PressMouseOnScreen(ToScreen(window, client));
}

void Session::ReleaseMouse(HWND window, POINT client) {
    ReleaseMouseOnScreen(ToScreen(window, client));
}

void Session::MoveMouseOnScreen(POINT screen) {
    window::Input().MoveMouse(screen);
}

void Session::PressMouseOnScreen(POINT screen) {
    // The pointer is moved there before the press; the release further down passes its position
    // without such a move.
    window::Input().MoveMouse(screen);
    window::Input().PressButton(window::MouseButton::Left, screen);
}

void Session::ReleaseMouseOnScreen(POINT screen) {
    window::Input().ReleaseButton(window::MouseButton::Left, screen);
}

void Session::KeyDown(int virtualKey) {
    window::Input().Key(virtualKey, true);
}

void Session::KeyUp(int virtualKey) {
    window::Input().Key(virtualKey, false);
}

void Session::TypeKey(int virtualKey) {
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

std::vector<HGDIOBJ> Session::LiveBitmaps() {
    std::vector<HGDIOBJ> bitmaps;
    gdi::Objects().ForEach([&bitmaps](handles::HandleValue handle, const gdi::GdiObject& object) {
        // The table holds several kinds of GDI object; this picks out the bitmaps. The handles are
        // just listed, and the caller does not come to own them.
        if (std::holds_alternative<gdi::BitmapObject>(object.data)) {
            bitmaps.push_back(handles::ToHandle<HGDIOBJ>(handle));
        }
    });
    return bitmaps;
}

COLORREF Session::PixelAt(HWND window, POINT client) {
    gdi::WindowCanvas* canvas = window::CanvasOf(window);
    // The canvas can begin outside the client area, so its offset is added: with an origin of 4,
    // 23 the client point 10, 5 is read at 14, 28.
    const POINT origin = window::ClientOriginInCanvas(window);
    COLORREF color = CLR_INVALID;
    // CLR_INVALID covers both a window without a canvas and a failed read, and is no RGB colour.
    if (canvas == nullptr || !canvas->ReadPixel(origin.x + client.x, origin.y + client.y, &color)) {
        return CLR_INVALID;
    }
    return color;
}

bool Session::SavePng(HWND window, const std::string& path) {
    gdi::WindowCanvas* canvas = window::CanvasOf(window);
    // A window without a canvas gives false and no file is written.
    return canvas != nullptr && canvas->SavePng(path.c_str());
}

}  // namespace harness
