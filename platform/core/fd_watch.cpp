/*
 * Keeps a list of descriptors with their callbacks; each Wait polls a snapshot of that list and
 * then runs the callbacks of the ready ones. The ids tie a snapshot entry back to its watch, since
 * callbacks may change the list meanwhile.
 */
#include "core/fd_watch.h"

#include <poll.h>

#include <algorithm>

namespace win::core {

int FdWatch::Watch(int fd, short events, Callback callback) {
    if (fd < 0 || !callback) {
        return 0;
    }
    const int id = nextId++;
    watches.push_back(Watched{id, fd, events, std::move(callback)});
    return id;
}

void FdWatch::Unwatch(int id) {
    std::erase_if(watches, [id](const Watched& watched) { return watched.id == id; });
}

void FdWatch::Wait(int timeoutMs) {
    // A nested call must not refill polled and polledIds, which the outer call is still walking by
    // index.
    if (dispatching) {
        poll(nullptr, 0, timeoutMs);
        return;
    }
    polled.clear();
    polledIds.clear();
    for (const Watched& watched : watches) {
        polled.push_back(pollfd{watched.fd, watched.events, 0});
        polledIds.push_back(watched.id);
    }
    const int ready = poll(polled.data(), polled.size(), timeoutMs);
    if (ready <= 0) {
        return;  // timed out, or a signal: the caller looks again either way
    }
    dispatching = true;
    for (std::size_t index = 0; index < polled.size(); ++index) {
        if (polled[index].revents == 0) {
            continue;
        }
        // An earlier callback may have unwatched this one.
        const auto watched = std::find_if(watches.begin(), watches.end(), [&](const Watched& w) {
            return w.id == polledIds[index];
        });
        if (watched != watches.end()) {
            // A copy, because the callback may call Watch or Unwatch, which can move or destroy
            // the stored one while it runs.
            const Callback callback = watched->callback;
            callback(polled[index].fd, polled[index].revents);
        }
    }
    dispatching = false;
}

FdWatch& Fds() {
    static FdWatch watch;
    return watch;
}

}  // namespace win::core
