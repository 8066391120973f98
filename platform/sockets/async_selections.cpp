/*
 * Turns poll() readiness into window messages. Select records what a socket wants and Rewatch asks
 * the host for the events that are both wanted and armed. When the host reports one, OnReady
 * disarms it, narrows the watch and posts the message; EnableRead or EnableWrite arms it again and
 * widens the watch. Changes to the armed flags must be followed by Rewatch, or the host keeps
 * polling for the old events.
 */
#include "sockets/async_selections.h"

#include <poll.h>

#include <utility>

#include "sockets/message_queue_host.h"
#include "win/winsock.h"

namespace win::sockets {

void AsyncSelections::Select(handles::HandleValue socket, int fd, HWND window, UINT message,
                             LONG events) {
    Cancel(socket);
    if (events == 0) {
        return;
    }
    Selection& selection = selections[socket];
    // A new selection starts with both directions armed and no watch, whatever state the old one
    // had reached.
    selection = Selection{fd, window, message, events};
    Rewatch(socket, selection);
}

void AsyncSelections::Cancel(handles::HandleValue socket) {
    const auto it = selections.find(socket);
    if (it != selections.end()) {
        Unwatch(it->second);
        selections.erase(it);
    }
}

void AsyncSelections::EnableRead(handles::HandleValue socket) {
    const auto it = selections.find(socket);
    if (it != selections.end() && !it->second.readArmed) {
        it->second.readArmed = true;
        Rewatch(socket, it->second);
    }
}

void AsyncSelections::EnableWrite(handles::HandleValue socket) {
    const auto it = selections.find(socket);
    if (it != selections.end() && !it->second.writeArmed) {
        it->second.writeArmed = true;
        Rewatch(socket, it->second);
    }
}

AsyncSelectHost* AsyncSelections::SetHost(AsyncSelectHost* newHost) {
    // Watch ids belong to the host that gave them, so they are returned to the old host before the
    // exchange.
    for (auto& [socket, selection] : selections) {
        Unwatch(selection);
    }
    AsyncSelectHost* old = std::exchange(host, newHost);
    for (auto& [socket, selection] : selections) {
        Rewatch(socket, selection);
    }
    return old;
}

void AsyncSelections::Unwatch(Selection& selection) {
    if (host != nullptr && selection.watch != 0) {
        host->Unwatch(selection.watch);
    }
    selection.watch = 0;
}

void AsyncSelections::Rewatch(handles::HandleValue socket, Selection& selection) {
    short events = 0;
    if ((selection.events & FD_READ) != 0 && selection.readArmed) {
        events |= POLLIN;
    }
    if ((selection.events & FD_WRITE) != 0 && selection.writeArmed) {
        events |= POLLOUT;
    }
    // The events are compared only while a watch exists; after Unwatch the same events must be
    // registered anew, as on a change of host.
    if (selection.watch != 0 && events == selection.watchedEvents) {
        return;
    }
    Unwatch(selection);
    selection.watchedEvents = events;
    // With nothing armed there is no watch at all, so poll() is not woken for this socket.
    if (host != nullptr && events != 0) {
        // The callback carries the socket's handle, not the selection, which may be erased before
        // the call; OnReady looks it up afresh.
        selection.watch = host->Watch(selection.fd, events,
                                      [this, socket](int, short ready) { OnReady(socket, ready); });
    }
}

void AsyncSelections::OnReady(handles::HandleValue socket, short events) {
    const auto it = selections.find(socket);
    if (it == selections.end()) {
        return;
    }
    Selection& selection = it->second;
    // A datagram, an error or a shut-down socket: each is for recvfrom to report.
    const bool readable = (events & (POLLIN | POLLERR | POLLHUP)) != 0;
    const bool postRead = readable && selection.readArmed && (selection.events & FD_READ) != 0;
    const bool postWrite =
        (events & POLLOUT) != 0 && selection.writeArmed && (selection.events & FD_WRITE) != 0;
    // Disarmed and rewatched before posting. With FD_READ and FD_WRITE selected, a writable socket
    // posts FD_WRITE once and the watch shrinks from POLLIN | POLLOUT to POLLIN.
    selection.readArmed = selection.readArmed && !postRead;
    selection.writeArmed = selection.writeArmed && !postWrite;
    const HWND window = selection.window;
    const UINT message = selection.message;
    Rewatch(socket, selection);
    if (host == nullptr) {
        return;
    }
    if (postRead) {
        host->Post(window, message, socket, WSAMAKESELECTREPLY(static_cast<WORD>(FD_READ), 0));
    }
    if (postWrite) {
        host->Post(window, message, socket, WSAMAKESELECTREPLY(static_cast<WORD>(FD_WRITE), 0));
    }
}

AsyncSelections& ProcessAsyncSelections() {
    static AsyncSelections selections(&MessageQueueHost());
    return selections;
}

AsyncSelectHost* InstallAsyncSelectHost(AsyncSelectHost* host) {
    return ProcessAsyncSelections().SetHost(host);
}

}  // namespace win::sockets
