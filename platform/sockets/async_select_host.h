// What WSAAsyncSelect needs of a message queue: the socket's descriptor watched by the poll()
// that the queue sleeps in, and a posted message. The window manager's queue is the host from
// the start (MessageQueueHost); tests may install another.
//
// The host calls a watch's callback when poll() reports any of its events; the callback posts
// the notification with Post and may change the watches (Unwatch, Watch) while it runs.
#pragma once

#include <functional>

#include "win/base.h"

namespace win::sockets {

class AsyncSelectHost {
  public:
    using Ready = std::function<void(int fd, short events)>;

    virtual ~AsyncSelectHost() = default;

    // Watches fd for the poll() events (POLLIN, POLLOUT); returns an id for Unwatch, never 0,
    // or 0 when it cannot.
    virtual int Watch(int fd, short events, Ready ready) = 0;
    virtual void Unwatch(int id) = 0;
    virtual void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Makes host the one that watches every selection, those made before included, and returns the
// one it replaces. Null leaves selections kept but not watched.
AsyncSelectHost* InstallAsyncSelectHost(AsyncSelectHost* host);

}  // namespace win::sockets
