// WSAAsyncSelect with the window manager's own queue: the notification reaches the window
// through PeekMessageA, once per recvfrom, and never after the window is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "harness/message_log.h"
#include "harness/session.h"
#include "loopback.h"

namespace {

using namespace win;
using quorvel::testing::BoundSocket;
using quorvel::testing::SendTo;
using quorvel::testing::SocketSession;

class QueueSelect : public testing::Test {
  protected:
    // The next message for the window within a few seconds of real time, the datagram's way.
    std::optional<MSG> NextMessage(UINT code) const {
        MSG message{};
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (PeekMessageA(&message, nullptr, code, code, PM_REMOVE)) {
                return message;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    bool Waiting(UINT code) const {
        MSG message{};
        return PeekMessageA(&message, nullptr, code, code, PM_NOREMOVE) != FALSE;
    }

    harness::Session session;
    SocketSession sockets;
    HWND window =
        harness::MakeLogWindow("Quorvel via UDP/IP", WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
    SOCKET receiver = BoundSocket();
    SOCKET sender = BoundSocket();
};

TEST_F(QueueSelect, TheWindowGetsTheNotificationThroughItsQueue) {
    ASSERT_EQ(WSAAsyncSelect(receiver, window, WM_USER, 15), 0);
    ASSERT_EQ(SendTo(sender, receiver, "T\n17:40:52"), 10);
    const auto first = NextMessage(WM_USER);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->hwnd, window);
    EXPECT_EQ(first->wParam, receiver);
    const auto second = NextMessage(WM_USER);
    ASSERT_TRUE(second);
    // The datagram and the room to send, in either order.
    EXPECT_EQ(first->lParam | second->lParam, WSAMAKESELECTREPLY(FD_READ | FD_WRITE, 0));
    EXPECT_NE(first->lParam, second->lParam);
    EXPECT_EQ(second->hwnd, window);
    EXPECT_FALSE(Waiting(WM_USER));

    char buffer[1024];
    ASSERT_EQ(SendTo(sender, receiver, "second"), 6);
    EXPECT_EQ(recvfrom(receiver, buffer, sizeof buffer, 0, nullptr, nullptr), 10);
    const auto again = NextMessage(WM_USER);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->lParam, WSAMAKESELECTREPLY(FD_READ, 0));
}

TEST_F(QueueSelect, AWindowDestroyedSinceGetsNothing) {
    ASSERT_EQ(WSAAsyncSelect(receiver, window, WM_USER + 7, FD_READ), 0);
    DestroyWindow(window);
    ASSERT_EQ(SendTo(sender, receiver, "late"), 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(NextMessage(WM_USER + 7));
    char buffer[16];
    EXPECT_EQ(recvfrom(receiver, buffer, sizeof buffer, 0, nullptr, nullptr), 4);
}

}  // namespace
