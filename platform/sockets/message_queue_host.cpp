#include "sockets/message_queue_host.h"

#include "core/fd_watch.h"
#include "win/user.h"

namespace win::sockets {

namespace {

class QueueHost : public AsyncSelectHost {
  public:
    int Watch(int fd, short events, Ready ready) override {
        return core::Fds().Watch(fd, events, std::move(ready));
    }
    void Unwatch(int id) override { core::Fds().Unwatch(id); }
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        // A window destroyed since WSAAsyncSelect takes no message, as on the original.
        PostMessageA(window, message, wParam, lParam);
    }
};

}  // namespace

AsyncSelectHost& MessageQueueHost() {
    static QueueHost host;
    return host;
}

}  // namespace win::sockets
