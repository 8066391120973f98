// What WSAAsyncSelect needs of the message queue, which the window manager provides: the
// socket's descriptor watched by the poll() that GetMessage sleeps in, and a posted message.
//
// The window manager installs its host once its queue exists (InstallAsyncSelectHost); the
// selections made before are then watched at once. The host calls a watch's callback when poll()
// reports any of its events; the callback posts the notification with Post and may change the
// watches (Unwatch, Watch) while it runs.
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

// Null uninstalls: selections are then kept but not watched.
void InstallAsyncSelectHost(AsyncSelectHost* host);

}  // namespace win::sockets
