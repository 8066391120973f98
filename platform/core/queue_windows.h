// What the message queue asks of the window manager over it while a message is looked for: the
// windows to paint, the input state a taken input message moves, the cursor position messages
// are stamped with, and the moment before the queue sleeps.
#pragma once

#include "win/user.h"

namespace win::core {

struct QueuedMessage;

class QueueWindows {
  public:
    virtual ~QueueWindows() = default;

    // The window whose WM_PAINT is due next among those the filter takes (null: any); null when
    // none is.
    virtual HWND NextWindowToPaint(HWND filter) = 0;
    // Input was taken out of the queue: the key and button state follows it.
    virtual void InputTaken(const QueuedMessage& message) = 0;
    virtual POINT CursorPosition() const = 0;
    // The queue has nothing to hand out and is about to sleep.
    virtual void BeforeWait() = 0;

  protected:
    QueueWindows() = default;
    QueueWindows(const QueueWindows&) = default;
    QueueWindows& operator=(const QueueWindows&) = default;
};

}  // namespace win::core
