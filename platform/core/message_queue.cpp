/*
 * Hands out messages by looking at its sources in a fixed order: the queued line, a pending quit,
 * windows to paint, then due timers. Peek makes one such pass, and Get repeats it, trying the idle
 * hook and then sleeping in the descriptor watch between passes. Descriptor callbacks may add to
 * the line during a pass, so Peek runs them before it searches.
 */
#include "core/message_queue.h"

#include <algorithm>

#include "clock/clock.h"
#include "core/fd_watch.h"
#include "core/idle_hook.h"
#include "core/timer_table.h"

namespace win::core {

void MessageQueue::Post(const QueuedMessage& message) {
    queue.push_back(message);
}

void MessageQueue::PostMouseMove(const QueuedMessage& message) {
    // Only the last entry may be replaced: in move, click, move, the second move has to stay
    // behind the click, so it is queued on its own.
    if (!queue.empty() && queue.back().input && queue.back().message.message == WM_MOUSEMOVE &&
        queue.back().message.hwnd == message.message.hwnd) {
        queue.back() = message;
        return;
    }
    queue.push_back(message);
}

void MessageQueue::PostFirst(const QueuedMessage& message) {
    queue.push_front(message);
}

void MessageQueue::PostQuit(int exitCode) {
    // A flag rather than a queue entry, so the quit waits until no queued message matches; a
    // second call before it is taken just replaces the exit code.
    quitPending = true;
    quitCode = exitCode;
}

void MessageQueue::Forget(HWND window) {
    std::erase_if(queue,
                  [window](const QueuedMessage& queued) { return queued.message.hwnd == window; });
}

bool MessageQueue::HoldsButtonMessage() const {
    return std::any_of(queue.begin(), queue.end(), [](const QueuedMessage& queued) {
        const UINT code = queued.message.message;
        // The ranges leave out mouse moves and the wheel, whose codes lie just outside them.
        return queued.input && ((code >= WM_LBUTTONDOWN && code <= WM_MBUTTONDBLCLK) ||
                                (code >= WM_NCLBUTTONDOWN && code <= WM_NCMBUTTONDBLCLK));
    });
}

std::deque<QueuedMessage>::iterator MessageQueue::FirstMatch(HWND window, UINT filterMin,
                                                             UINT filterMax) {
    return std::find_if(queue.begin(), queue.end(), [&](const QueuedMessage& queued) {
        return (window == nullptr || queued.message.hwnd == window) &&
               InFilter(queued.message.message, filterMin, filterMax);
    });
}

bool MessageQueue::TakePosted(QueueWindows& windows, MSG& message, HWND window, UINT filterMin,
                              UINT filterMax, bool remove) {
    const auto found = FirstMatch(window, filterMin, filterMax);
    if (found == queue.end()) {
        return false;
    }
    message = found->message;
    if (remove) {
        // Copied before the erase, which invalidates found; InputTaken then sees a queue that no
        // longer holds the message.
        const QueuedMessage taken = *found;
        queue.erase(found);
        if (taken.input) {
            windows.InputTaken(taken);
        }
    }
    return true;
}

// Takes no filter: a pending quit is handed out whatever window or range the caller asked for.
bool MessageQueue::TakeQuit(const QueueWindows& windows, MSG& message, bool remove) {
    if (!quitPending) {
        return false;
    }
    message = MSG{nullptr, WM_QUIT,        static_cast<WPARAM>(quitCode),
                  0,       GetTickCount(), windows.CursorPosition()};
    if (remove) {
        quitPending = false;
    }
    return true;
}

bool MessageQueue::Peek(QueueWindows& windows, MSG& message, HWND window, UINT filterMin,
                        UINT filterMax, bool remove) {
    // What the descriptors have to say goes into the line first. Fresh input only ever joins
    // the line behind what waits, so while a match waits ahead of the last message, asking them
    // cannot change what is taken; the last is left out because a fresh mouse move replaces it.
    const bool settledMatch =
        queue.size() > 1 && FirstMatch(window, filterMin, filterMax) < queue.end() - 1;
    // With three messages queued, a match at index 0 or 1 skips the poll, while one at index 2, or
    // none, polls with a zero timeout. The size test comes first because an empty queue has no
    // end() - 1.
    if (!settledMatch && !Fds().Empty()) {
        Fds().Wait(0);
    }
    if (TakePosted(windows, message, window, filterMin, filterMax, remove) ||
        TakeQuit(windows, message, remove)) {
        return true;
    }
    const MSG stamp{nullptr, 0, 0, 0, GetTickCount(), windows.CursorPosition()};
    if (InFilter(WM_PAINT, filterMin, filterMax)) {
        const HWND dirty = windows.NextWindowToPaint(window);
        if (dirty != nullptr) {
            // The remove flag plays no part here: the paint is not a queue entry, and
            // NextWindowToPaint decides whether the window is still due.
            message = stamp;
            message.hwnd = dirty;
            message.message = WM_PAINT;
            return true;
        }
    }
    if (InFilter(WM_TIMER, filterMin, filterMax) && Timers().TakeDue(window, remove, message)) {
        message.time = stamp.time;
        message.pt = stamp.pt;
        return true;
    }
    return false;
}

int MessageQueue::Get(QueueWindows& windows, MSG& message, HWND window, UINT filterMin,
                      UINT filterMax) {
    for (;;) {
        if (Peek(windows, message, window, filterMin, filterMax, true)) {
            return message.message == WM_QUIT ? 0 : 1;
        }
        if (RunIdleHook()) {
            continue;
        }
        // A timer the filter excludes gives no deadline, since waking for it would hand out
        // nothing.
        const int timeout = clock::CurrentClock().PollTimeout(
            InFilter(WM_TIMER, filterMin, filterMax) ? Timers().NextDeadline(window)
                                                     : std::nullopt);
        if (timeout < 0 && Fds().Empty()) {
            return -1;  // no timer, no descriptor, no hook: nothing could ever wake us
        }
        windows.BeforeWait();
        // Whatever ended the sleep, the loop starts over with Peek, which finds what the callbacks
        // queued or the timer now due.
        Fds().Wait(timeout);
    }
}

MessageQueue& Queue() {
    static MessageQueue queue;
    return queue;
}

}  // namespace win::core
