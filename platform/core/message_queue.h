// The one message queue of the process. Posted messages and input wait in one line, in order;
// WM_QUIT, WM_PAINT and WM_TIMER are made up when they are asked for and nothing else waits.
#pragma once

#include <deque>

#include "core/queue_windows.h"
#include "win/user.h"

namespace win::core {

// What one message from the queue carries besides the MSG itself.
struct QueuedMessage {
    MSG message;
    // Real (or injected) input: taking it out updates the key state GetKeyState reports.
    bool input = false;
    // For input key messages, the character the key types when the backend knows it (0: none).
    char character = 0;
};

class MessageQueue {
  public:
    void Post(const QueuedMessage& message);
    // Replaces the last queued message when it is an input mouse move of the same window, so that
    // a burst of moves reaches the program as one.
    void PostMouseMove(const QueuedMessage& message);
    // Puts the message before everything queued.
    void PostFirst(const QueuedMessage& message);
    void PostQuit(int exitCode);
    // Drops the queued messages of a window that is going away.
    void Forget(HWND window);

    // The next message the filter takes, in queue order (see PeekMessageA); the window manager
    // adds its paints and follows the input taken.
    bool Peek(QueueWindows& windows, MSG& message, HWND window, UINT filterMin, UINT filterMax,
              bool remove);
    // 1 for a message, 0 for WM_QUIT, -1 when nothing could ever arrive.
    int Get(QueueWindows& windows, MSG& message, HWND window, UINT filterMin, UINT filterMax);

    std::size_t QueuedCount() const { return queue.size(); }
    // Whether a mouse button's message waits, not yet taken from the queue.
    bool HoldsButtonMessage() const;

  private:
    std::deque<QueuedMessage>::iterator FirstMatch(HWND window, UINT filterMin, UINT filterMax);
    bool TakePosted(QueueWindows& windows, MSG& message, HWND window, UINT filterMin,
                    UINT filterMax, bool remove);
    bool TakeQuit(const QueueWindows& windows, MSG& message, bool remove);

    std::deque<QueuedMessage> queue;
    bool quitPending = false;
    int quitCode = 0;
};

MessageQueue& Queue();

// Whether a message code lies in the filter range (0, 0 takes all).
constexpr bool InFilter(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

}  // namespace win::core
