// The window manager's message queue as the host of WSAAsyncSelect: socket descriptors join the
// poll() that GetMessageA and PeekMessageA make, and notifications go out with PostMessageA.
#pragma once

#include "sockets/async_select_host.h"

namespace win::sockets {

AsyncSelectHost& MessageQueueHost();

}  // namespace win::sockets
