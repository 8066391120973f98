/*
 * Drives WSAAsyncSelect against a host that stands in for a window's message queue, so that
 * watches and posted messages can be counted. The fixture installs the host, a selection registers
 * its descriptor through Watch, and a test calls Turn to poll once and run the callbacks. What
 * those post is kept until Take hands it over. Arrivals go unnoticed between turns, so a Turn has
 * to come before Take is checked.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <map>
#include <vector>

#include "loopback.h"
#include "sockets/async_select_host.h"

namespace {

using namespace win;
using quorvel::testing::BoundSocket;
using quorvel::testing::SendTo;
using quorvel::testing::SocketSession;

constexpr UINT kSocketMessage = 0x0400;  // the status dialog's: WM_USER
constexpr LONG kAllEvents = 15;          // read, write, out-of-band and accept

struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    // Compares all four fields, so a test can check a whole vector and also catch an extra,
    // missing or reordered message.
    bool operator==(const Posted&) const = default;
};

// A message queue's side of the seam, reduced to what it must do: poll() the watched
// descriptors and run their callbacks, and keep what they post.
class PollingHost : public sockets::AsyncSelectHost {
  public:
    // Ids start at 1 and are not reused, so an Unwatch with an old id cannot end a newer watch.
    int Watch(int fd, short events, Ready ready) override {
        watches[nextId] = {fd, events, std::move(ready)};
        return nextId++;
    }
    void Unwatch(int id) override { watches.erase(id); }
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({window, message, wParam, lParam});
    }

    // One turn of the loop: waits at most timeoutMs for a watched descriptor and runs the
    // callbacks of those that are ready.
    void Turn(int timeoutMs) {
        // The callbacks may add or erase watches, so the turn works from a copy; ids[i] belongs to
        // descriptors[i].
        std::vector<pollfd> descriptors;
        std::vector<int> ids;
        for (const auto& [id, watch] : watches) {
            descriptors.push_back({watch.fd, watch.events, 0});
            ids.push_back(id);
        }
        // 0 is a timeout and -1 a failure. With no watches, poll simply waits out the time.
        if (poll(descriptors.data(), descriptors.size(), timeoutMs) <= 0) {
            return;
        }
        for (std::size_t i = 0; i < descriptors.size(); ++i) {
            // Looked up again because an earlier callback in this turn may have ended this watch.
            const auto it = watches.find(ids[i]);
            if (descriptors[i].revents != 0 && it != watches.end()) {
                const Ready ready = it->second.ready;  // the callback may end its own watch
                ready(descriptors[i].fd, descriptors[i].revents);
            }
        }
    }

    std::vector<Posted> Take() { return std::exchange(posted, {}); }
    std::size_t WatchCount() const { return watches.size(); }

  private:
    struct Watched {
        int fd;
        short events;
        Ready ready;
    };

    std::map<int, Watched> watches;
    int nextId = 1;
    std::vector<Posted> posted;
};

class AsyncSelect : public ::testing::Test {
  protected:
    // host is declared before queueHost and so already exists here. The previous host is kept for
    // the destructor to put back.
    AsyncSelect() : queueHost(sockets::InstallAsyncSelectHost(&host)) {}
    ~AsyncSelect() override { sockets::InstallAsyncSelectHost(queueHost); }

    // The event sits in the low word of lParam and the error, 0 here, in the high word.
    Posted Notification(SOCKET s, LONG event) const {
        return {window, kSocketMessage, s, WSAMAKESELECTREPLY(static_cast<WORD>(event), 0)};
    }

    int Receive(SOCKET s) {
        char buffer[1024];
        return recvfrom(s, buffer, sizeof buffer, 0, nullptr, nullptr);
    }

    PollingHost host;
    sockets::AsyncSelectHost* queueHost;
    SocketSession session;
    HWND window = reinterpret_cast<HWND>(UINT_PTR{0x4711});
    SOCKET receiver = BoundSocket();
    SOCKET sender = BoundSocket();
};

TEST_F(AsyncSelect, PostsEachNotificationOnceUntilTheCallThatEnablesItAgain) {
    ASSERT_EQ(WSAAsyncSelect(receiver, window, kSocketMessage, kAllEvents), 0);
    // An idle datagram socket can send at once, so even a turn without waiting finds it writable,
    // while nothing is there to read.
    host.Turn(0);
    EXPECT_EQ(host.Take(), std::vector<Posted>{Notification(receiver, FD_WRITE)});

    ASSERT_EQ(SendTo(sender, receiver, "first"), 5);
    ASSERT_EQ(SendTo(sender, receiver, "second"), 6);
    host.Turn(5000);
    EXPECT_EQ(host.Take(), std::vector<Posted>{Notification(receiver, FD_READ)});
    host.Turn(0);  // datagrams wait, but nobody has read since the notification
    EXPECT_TRUE(host.Take().empty());
    // poll would report the waiting datagrams on every turn, so no watch may remain until recvfrom
    // enables FD_READ again.
    EXPECT_EQ(host.WatchCount(), 0u);

    // Takes only the first datagram; "second" still waits, so reading enables a notification that
    // comes without a new arrival.
    EXPECT_EQ(Receive(receiver), 5);
    host.Turn(5000);
    EXPECT_EQ(host.Take(), std::vector<Posted>{Notification(receiver, FD_READ)});
    EXPECT_EQ(Receive(receiver), 6);
    host.Turn(0);
    EXPECT_TRUE(host.Take().empty());
    EXPECT_EQ(Receive(receiver), SOCKET_ERROR);  // non-blocking now
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
}

TEST_F(AsyncSelect, EndsWithNoEventsOrWithTheSocket) {
    ASSERT_EQ(WSAAsyncSelect(receiver, window, kSocketMessage, FD_READ), 0);
    EXPECT_EQ(host.WatchCount(), 1u);
    // An event mask of 0 cancels the selection but leaves the socket non-blocking.
    ASSERT_EQ(WSAAsyncSelect(receiver, window, kSocketMessage, 0), 0);
    EXPECT_EQ(host.WatchCount(), 0u);
    SendTo(sender, receiver, "unnoticed");
    host.Turn(50);
    EXPECT_TRUE(host.Take().empty());
    EXPECT_EQ(Receive(receiver), 9);
    EXPECT_EQ(Receive(receiver), SOCKET_ERROR);  // still non-blocking
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

    ASSERT_EQ(WSAAsyncSelect(sender, window, kSocketMessage, FD_READ), 0);
    EXPECT_EQ(host.WatchCount(), 1u);
    EXPECT_EQ(closesocket(sender), 0);
    EXPECT_EQ(host.WatchCount(), 0u);
    // 0x40 is a bit outside the four in kAllEvents.
    EXPECT_EQ(WSAAsyncSelect(receiver, window, kSocketMessage, 0x40), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(AsyncSelect, SelectionsMadeBeforeTheQueueExistsAreWatchedWhenItArrives) {
    // With no host the selection has to be remembered, then turned into a watch on installation.
    // The datagram sent meanwhile is still unread, so the first turn reports it.
    sockets::InstallAsyncSelectHost(nullptr);
    ASSERT_EQ(WSAAsyncSelect(receiver, window, kSocketMessage, FD_READ), 0);
    SendTo(sender, receiver, "early");
    EXPECT_EQ(host.WatchCount(), 0u);
    sockets::InstallAsyncSelectHost(&host);
    host.Turn(5000);
    EXPECT_EQ(host.Take(), std::vector<Posted>{Notification(receiver, FD_READ)});
}

TEST_F(AsyncSelect, WSACleanupEndsTheSelections) {
    SocketSession inner;  // a second start, so that the fixture's session outlives the cleanup
    ASSERT_EQ(WSAAsyncSelect(receiver, window, kSocketMessage, FD_READ), 0);
    // Two starts are open, so this cleanup only lowers the count to one and the selection stays.
    ASSERT_EQ(WSACleanup(), 0);
    EXPECT_EQ(host.WatchCount(), 1u);
    // The cleanup below uses up the last start; clearing started here and in session keeps their
    // destructors from calling WSACleanup again.
    inner.started = false;
    ASSERT_EQ(WSACleanup(), 0);
    EXPECT_EQ(host.WatchCount(), 0u);
    session.started = false;
}

}  // namespace
