// Sending, posting and taking messages, and the timers that make WM_TIMER.
#include "core/message_queue.h"
#include "core/queue_windows.h"
#include "core/timer_table.h"
#include "diagnostics/resource_report.h"
#include "display/display_backend.h"
#include "window/input_router.h"
#include "window/paint_scheduler.h"
#include "window/window_tree.h"

namespace win {

using window::Tree;

namespace {

// The window manager as the queue sees it.
class WindowManagerSide : public core::QueueWindows {
  public:
    HWND NextWindowToPaint(HWND filter) override { return window::NextWindowToPaint(filter); }
    void InputTaken(const core::QueuedMessage& message) override {
        window::Input().Synchronize(message);
    }
    POINT CursorPosition() const override { return window::Input().CursorPosition(); }
    void BeforeWait() override { diagnostics::ServeResourceReport(); }
};

WindowManagerSide& Windows() {
    static WindowManagerSide windows;
    return windows;
}

}  // namespace

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const window::WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return 0;
    }
    // Nothing of the window is touched after the call: the procedure may destroy it.
    const WNDPROC procedure = window->procedure;
    return procedure(handle, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && Tree().Find(window) == nullptr) {
        return FALSE;
    }
    core::QueuedMessage queued{};
    queued.message =
        MSG{window, message, wParam, lParam, GetTickCount(), window::Input().CursorPosition()};
    core::Queue().Post(queued);
    return TRUE;
}

BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (message == nullptr) {
        return FALSE;
    }
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (core::Queue().Peek(Windows(), *message, window, filterMin, filterMax, remove)) {
        return TRUE;
    }
    // A program that polls for messages (an abort procedure, say) never sleeps in the queue,
    // where what was drawn goes to the screen: finding none, it has the display catch up, and
    // looks once more at what the display then read.
    return display::CurrentDisplay().CatchUp() &&
                   core::Queue().Peek(Windows(), *message, window, filterMin, filterMax, remove)
               ? TRUE
               : FALSE;
}

BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr || (window != nullptr && Tree().Find(window) == nullptr)) {
        return -1;
    }
    return core::Queue().Get(Windows(), *message, window, filterMin, filterMax);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure) {
    if (window != nullptr && Tree().Find(window) == nullptr) {
        return 0;
    }
    return core::Timers().Set(window, id, period, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return core::Timers().Kill(window, id) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    char character = window::Input().CharacterOf(*message);
    if (character == '\0') {
        character = window::CharacterForKey(
            static_cast<int>(message->wParam & 0xFF), GetKeyState(VK_SHIFT) < 0,
            (GetKeyState(VK_CAPITAL) & 1) != 0, GetKeyState(VK_CONTROL) < 0);
    }
    if (character == '\0') {
        return FALSE;
    }
    core::QueuedMessage queued{};
    queued.message = *message;
    queued.message.message = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    queued.message.wParam = static_cast<BYTE>(character);
    // The character comes next, before any input queued behind its key.
    core::Queue().PostFirst(queued);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    if (message->message == WM_TIMER && message->lParam != 0) {
        const auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        // Only a live timer's own procedure is called: a posted WM_TIMER cannot name code.
        if (core::Timers().IsProcedureOf(message->hwnd, message->wParam, procedure)) {
            procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
            return 0;
        }
    }
    return message->hwnd != nullptr
               ? SendMessageA(message->hwnd, message->message, message->wParam, message->lParam)
               : 0;
}

void PostQuitMessage(int exitCode) {
    core::Queue().PostQuit(exitCode);
}

}  // namespace win
