// The queue: order and filters, WM_QUIT, paints and timers made only when nothing else waits,
// re-entrant sends and nested loops, sleeping on descriptors, timers and the idle hook, and the
// display's catching up when a peek finds nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

#include "core/fd_watch.h"
#include "core/idle_hook.h"
#include "harness/message_log.h"
#include "harness/script.h"
#include "harness/session.h"

namespace {

using namespace win;
using harness::Answer;
using harness::CodesAmong;
using harness::Log;
using harness::MakeLogWindow;

// A pipe whose read end the descriptor watch serves: each byte read is posted to the window as
// WM_USER + 5 carrying the byte.
class PostingPipe {
  public:
    explicit PostingPipe(HWND window) {
        if (pipe(ends) != 0) {
            return;
        }
        watch = core::Fds().Watch(ends[0], POLLIN, [this, window](int fd, short) {
            char byte = 0;
            EXPECT_EQ(read(fd, &byte, 1), 1);
            ++wakes;
            PostMessageA(window, WM_USER + 5, static_cast<WPARAM>(byte), 0);
        });
    }
    ~PostingPipe() {
        if (watch != 0) {
            core::Fds().Unwatch(watch);
        }
        close(ends[0]);
        close(ends[1]);
    }
    PostingPipe(const PostingPipe&) = delete;
    PostingPipe& operator=(const PostingPipe&) = delete;

    bool Watched() const { return watch != 0; }
    bool Write(char byte) const { return write(ends[1], &byte, 1) == 1; }

    int wakes = 0;

  private:
    int ends[2] = {-1, -1};
    int watch = 0;
};

class MessageQueue : public testing::Test {
  protected:
    void SetUp() override {
        harness::ClearLog();
        window = MakeLogWindow("Queue", WS_OVERLAPPEDWINDOW, {0, 0, 200, 100});
        harness::ClearLog();
    }
    void TearDown() override { harness::ClearLog(); }

    std::vector<UINT> Taken(int count) {
        std::vector<UINT> codes;
        MSG message{};
        for (int index = 0; index < count && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
             ++index) {
            codes.push_back(message.message);
        }
        return codes;
    }

    harness::Session session;
    HWND window = nullptr;
};

TEST_F(MessageQueue, PostedMessagesComeInOrderThenQuitThenPaintThenTimer) {
    SetTimer(window, 2, 985, nullptr);
    session.Clock().Advance(985);
    InvalidateRect(window, nullptr, TRUE);
    ShowWindow(window, SW_SHOWNA);
    PostQuitMessage(3);
    PostMessageA(window, WM_USER, 1, 0);
    PostMessageA(nullptr, WM_USER + 1, 2, 0);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_EQ(Taken(5), (std::vector<UINT>{WM_USER, WM_USER + 1, WM_QUIT, WM_PAINT, WM_PAINT}));
    // The paint stays until something validates the window.
    ValidateRect(window, nullptr);
    EXPECT_EQ(Taken(5), (std::vector<UINT>{WM_TIMER}));
}

TEST_F(MessageQueue, FiltersTakeOnlyTheirWindowAndRange) {
    const HWND other = MakeLogWindow("Other", WS_POPUP, {0, 0, 10, 10});
    PostMessageA(other, WM_USER, 0, 0);
    PostMessageA(window, WM_COMMAND, 0, 0);
    PostMessageA(window, WM_KEYDOWN, VK_TAB, 0);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_COMMAND);
    EXPECT_FALSE(PeekMessageA(&message, other, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(VK_TAB));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, other);
}

TEST_F(MessageQueue, AQuitPostedBeforeTheLoopEndsItAtOnceWithItsCode) {
    PostQuitMessage(0);
    MSG message{};
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.wParam, 0u);
    PostQuitMessage(7);
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(MessageQueue, MessagesOfADestroyedWindowAreDropped) {
    PostMessageA(window, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, ATimerFiresByManualTimeWithAtMostOneMessageWaiting) {
    ASSERT_EQ(SetTimer(window, 2, 985, nullptr), 2u);
    session.Clock().Advance(984);
    EXPECT_TRUE(Taken(5).empty());
    session.Clock().Advance(1);
    EXPECT_EQ(Taken(5), (std::vector<UINT>{WM_TIMER}));
    // Far behind: one message, not a burst, and the next comes a period later.
    session.Clock().Advance(985 * 5);
    EXPECT_EQ(Taken(5), (std::vector<UINT>{WM_TIMER}));
    session.Clock().Advance(984);
    EXPECT_TRUE(Taken(5).empty());
    session.Clock().Advance(1);
    EXPECT_EQ(Taken(5), (std::vector<UINT>{WM_TIMER}));
    // Peeking without removing leaves the timer due.
    session.Clock().Advance(985);
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(Taken(5), (std::vector<UINT>{WM_TIMER}));
    EXPECT_TRUE(KillTimer(window, 2));
    EXPECT_FALSE(KillTimer(window, 2));
    session.Clock().Advance(985 * 3);
    EXPECT_TRUE(Taken(5).empty());
}

TEST_F(MessageQueue, RunForCountsTicksOverASpanOfManualTime) {
    SetTimer(window, 2, 985, nullptr);
    session.RunFor(10 * 1000);
    EXPECT_EQ(CodesAmong(window, {WM_TIMER}).size(), 10u);  // 985, 1970, ..., 9850
}

void CountingTimerProcedure(HWND, UINT message, UINT_PTR id, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    harness::Log().push_back(harness::LoggedMessage{nullptr, WM_TIMER, id, 0});
}

TEST_F(MessageQueue, TimerProceduresRunAndAForgedTimerMessageCallsNothing) {
    const UINT_PTR id = SetTimer(nullptr, 0, 100, CountingTimerProcedure);
    ASSERT_NE(id, 0u);
    session.RunFor(300);
    EXPECT_EQ(CodesAmong(nullptr, {WM_TIMER}).size(), 3u);
    KillTimer(nullptr, id);
    // A WM_TIMER posted with a procedure address the platform never handed out is not a call.
    harness::ClearLog();
    PostMessageA(window, WM_TIMER, 99, reinterpret_cast<LPARAM>(&CountingTimerProcedure));
    session.Pump();
    EXPECT_EQ(CodesAmong(nullptr, {WM_TIMER}), (std::vector<UINT>{WM_TIMER}));
    EXPECT_EQ(Log().front().window, window);
}

TEST_F(MessageQueue, TimersKeepFiringInANestedLoop) {
    SetTimer(window, 2, 985, nullptr);
    int nested = 0;
    int ticks = 0;
    Answer(window, WM_TIMER, [&](HWND, WPARAM, LPARAM) {
        ++ticks;
        if (nested++ == 0) {
            // A modal loop inside the tick, as a message box would run.
            MSG message{};
            while (ticks < 4 && GetMessageA(&message, nullptr, 0, 0) > 0) {
                DispatchMessageA(&message);
            }
        }
        return LRESULT{0};
    });
    harness::Script script(session.Clock());
    script.Wait(5000);
    script.Start();
    session.Clock().Advance(985);
    session.Pump();
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(script.Failure().empty());
}

TEST_F(MessageQueue, SendInsideSendAndDestroyDuringANestedLoop) {
    const HWND other = MakeLogWindow("Other", WS_OVERLAPPEDWINDOW, {0, 0, 100, 100});
    Answer(window, WM_USER, [&](HWND, WPARAM wParam, LPARAM) {
        return SendMessageA(other, WM_USER + 1, wParam + 1, 0) + 100;
    });
    Answer(other, WM_USER + 1,
           [](HWND, WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); });
    EXPECT_EQ(SendMessageA(window, WM_USER, 4, 0), 110);

    // The window that runs the nested loop is destroyed from within it, by a posted command.
    bool loopEnded = false;
    Answer(window, WM_COMMAND, [&](HWND self, WPARAM, LPARAM) {
        PostMessageA(other, WM_CLOSE, 0, 0);
        PostMessageA(self, WM_CLOSE, 0, 0);
        MSG message{};
        while (IsWindow(self) && GetMessageA(&message, nullptr, 0, 0) > 0) {
            DispatchMessageA(&message);
        }
        loopEnded = true;
        return LRESULT{0};
    });
    SendMessageA(window, WM_COMMAND, 0, 0);
    EXPECT_TRUE(loopEnded);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(other));
}

TEST_F(MessageQueue, AReadablePipeWakesGetMessage) {
    PostingPipe pipe(window);
    ASSERT_TRUE(pipe.Watched());
    // The system clock: GetMessage really sleeps in poll() until the writer's byte arrives.
    win::clock::SelectClock(nullptr);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(pipe.Write('q'));
    });
    MSG message{};
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    writer.join();
    win::clock::SelectClock(&session.Clock());
    EXPECT_EQ(message.message, WM_USER + 5);
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('q'));
    EXPECT_EQ(pipe.wakes, 1);
}

// While messages wait ahead of the last, fresh input could only join behind them, so the
// descriptors are asked once the line is down to its last message, and the order is the same.
TEST_F(MessageQueue, DescriptorsAreAskedWhenTheLineIsDownToItsLastMessage) {
    PostingPipe pipe(window);
    ASSERT_TRUE(pipe.Watched());
    PostMessageA(window, WM_USER + 1, 0, 0);
    PostMessageA(window, WM_USER + 2, 0, 0);
    ASSERT_TRUE(pipe.Write('q'));

    EXPECT_EQ(Taken(1), std::vector<UINT>{WM_USER + 1});
    EXPECT_EQ(pipe.wakes, 0);
    EXPECT_EQ(Taken(1), std::vector<UINT>{WM_USER + 2});
    EXPECT_EQ(pipe.wakes, 1);
    EXPECT_EQ(Taken(1), std::vector<UINT>{WM_USER + 5});
}

TEST_F(MessageQueue, WithAManualClockAndNothingToDoTheIdleHookRuns) {
    SetTimer(window, 2, 985, nullptr);
    int idleCalls = 0;
    core::SetIdleHook([&] {
        ++idleCalls;
        session.Clock().Advance(500);
        return true;
    });
    MSG message{};
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(idleCalls, 2);
    EXPECT_EQ(session.Clock().Now(), 1000u);
    core::SetIdleHook({});
    // Nothing could ever arrive now: no hook, and a manual clock that nobody moves.
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), -1);
}

// A program that polls for messages, as an abort procedure does, never sleeps: a peek that finds
// nothing has the display catch up, as the queue does before a sleep; one that finds a message
// does not.
TEST_F(MessageQueue, APeekThatFindsNothingHasTheDisplayCatchUp) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        DispatchMessageA(&message);
    }
    const int before = session.Display().CatchUps();
    PostMessageA(window, WM_USER + 6, 0, 0);
    ASSERT_NE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
    EXPECT_EQ(message.message, WM_USER + 6);
    EXPECT_EQ(session.Display().CatchUps(), before);
    EXPECT_EQ(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
    EXPECT_EQ(session.Display().CatchUps(), before + 1);
}

}  // namespace
