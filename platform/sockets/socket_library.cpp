/*
 * Counts starts against stops: with two starts the first Stop closes nothing and the second closes
 * what is still open, through the same Close that ends a socket's notifications.
 */
#include "sockets/socket_library.h"

#include "sockets/async_selections.h"

namespace win::sockets {

bool SocketLibrary::Stop() {
    if (startups == 0) {
        return false;
    }
    if (--startups == 0) {
        sockets.ForEach([this](handles::HandleValue handle, Socket&) { Close(handle); });
    }
    return true;
}

bool SocketLibrary::Close(handles::HandleValue handle) {
    if (sockets.Remove(handle) == nullptr) {
        return false;
    }
    ProcessAsyncSelections().Cancel(handle);
    return true;
}

SocketLibrary& ProcessSockets() {
    static SocketLibrary library;
    return library;
}

}  // namespace win::sockets
