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
    if (dispatching) {
        poll(nullptr, 0, timeoutMs);
        return;
    }
    std::vector<pollfd> descriptors;
    std::vector<int> ids;
    for (const Watched& watched : watches) {
        descriptors.push_back(pollfd{watched.fd, watched.events, 0});
        ids.push_back(watched.id);
    }
    const int ready = poll(descriptors.data(), descriptors.size(), timeoutMs);
    if (ready <= 0) {
        return;  // timed out, or a signal: the caller looks again either way
    }
    dispatching = true;
    for (std::size_t index = 0; index < descriptors.size(); ++index) {
        if (descriptors[index].revents == 0) {
            continue;
        }
        // An earlier callback may have unwatched this one.
        const auto watched = std::find_if(watches.begin(), watches.end(),
                                          [&](const Watched& w) { return w.id == ids[index]; });
        if (watched != watches.end()) {
            const Callback callback = watched->callback;
            callback(descriptors[index].fd, descriptors[index].revents);
        }
    }
    dispatching = false;
}

FdWatch& Fds() {
    static FdWatch watch;
    return watch;
}

}  // namespace win::core
