// The file descriptors the message queue sleeps on besides its timers: the display connection,
// sockets. Whoever owns a descriptor registers it with a callback; when the queue looks for a
// message or sleeps, ready descriptors have their callbacks run, which post what they found.
// Callbacks must not run a message loop of their own.
#pragma once

#include <poll.h>

#include <functional>
#include <vector>

namespace win::core {

class FdWatch {
  public:
    // Called with the descriptor and the poll() events it reported.
    using Callback = std::function<void(int fd, short events)>;

    // Watches fd for events (POLLIN, ...); returns an id for Unwatch, never 0; 0 for a bad fd.
    int Watch(int fd, short events, Callback callback);
    void Unwatch(int id);
    bool Empty() const { return watches.empty(); }

    // Sleeps in poll() for at most timeoutMs (-1: until a descriptor is ready) and runs the
    // callbacks of the ready descriptors. Inside a callback it only sleeps.
    void Wait(int timeoutMs);

  private:
    struct Watched {
        int id;
        int fd;
        short events;
        Callback callback;
    };

    std::vector<Watched> watches;
    // What one Wait polls, kept between calls: the queue polls at every look for a message, and
    // would otherwise make both lists anew each time.
    std::vector<pollfd> polled;
    std::vector<int> polledIds;
    int nextId = 1;
    bool dispatching = false;
};

FdWatch& Fds();

}  // namespace win::core
