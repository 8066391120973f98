// The state of Windows Sockets in the process: how often it was started, and the open sockets
// behind their checked handles.
#pragma once

#include <memory>

#include "files/file_descriptor.h"
#include "handles/handle_table.h"

namespace win::sockets {

struct Socket {
    files::FileDescriptor descriptor;
    bool bound = false;
    bool receiveShut = false;
    bool sendShut = false;
};

class SocketLibrary {
  public:
    bool Started() const { return startups > 0; }
    void Start() { ++startups; }
    // Ends one start; the last one closes every socket. False when it was not started.
    bool Stop();

    handles::HandleValue Add(std::unique_ptr<Socket> socket) {
        return sockets.Add(std::move(socket));
    }
    Socket* Find(handles::HandleValue handle) const { return sockets.Find(handle); }
    // Closes the socket and ends its notifications; false when the handle names none.
    bool Close(handles::HandleValue handle);

  private:
    unsigned startups = 0;
    handles::HandleTable<Socket> sockets{handles::HandleKind::Socket};
};

SocketLibrary& ProcessSockets();

}  // namespace win::sockets
