// The sockets that WSAAsyncSelect asked to notify a window, with the state that keeps each
// notification from repeating until the call that enables it again: FD_READ after a recvfrom,
// FD_WRITE after a send that would have blocked. Without that, a datagram nobody reads would
// post its notification on every turn of the message loop.
#pragma once

#include <map>

#include "handles/handle_table.h"
#include "sockets/async_select_host.h"
#include "win/base.h"

namespace win::sockets {

class AsyncSelections {
  public:
    // Replaces the socket's selection; events 0 ends it.
    void Select(handles::HandleValue socket, int fd, HWND window, UINT message, LONG events);
    void Cancel(handles::HandleValue socket);
    void EnableRead(handles::HandleValue socket);
    void EnableWrite(handles::HandleValue socket);
    explicit AsyncSelections(AsyncSelectHost* initialHost) : host(initialHost) {}

    // Returns the host it replaces.
    AsyncSelectHost* SetHost(AsyncSelectHost* newHost);

  private:
    struct Selection {
        int fd;
        HWND window;
        UINT message;
        LONG events;
        bool readArmed = true;
        bool writeArmed = true;
        int watch = 0;
        short watchedEvents = 0;
    };

    void Rewatch(handles::HandleValue socket, Selection& selection);
    void Unwatch(Selection& selection);
    void OnReady(handles::HandleValue socket, short events);

    std::map<handles::HandleValue, Selection> selections;
    AsyncSelectHost* host;
};

// The process's selections, hosted by the window manager's message queue.
AsyncSelections& ProcessAsyncSelections();

}  // namespace win::sockets
