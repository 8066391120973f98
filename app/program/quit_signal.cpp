#include "program/quit_signal.h"

#include <signal.h>

#include <csignal>

#include "win/user.h"

namespace quorvel {

namespace {

// Short, so that a signal at start-up ends the program at once; the watch lasts only until
// the panel's first tick.
constexpr win::UINT kWatchPeriodMs = 100;

volatile std::sig_atomic_t quitSignalled = 0;
win::UINT_PTR watchTimer = 0;

// Async-signal-safe: one store to a sig_atomic_t, nothing else.
void RaiseQuitFlag(int) {
    quitSignalled = 1;
}

bool Install(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = RaiseQuitFlag;
    sigemptyset(&action.sa_mask);
    // Calls that the signal interrupts start again; the platform's wait for messages returns and
    // looks again either way, and the flag is read at the next tick.
    action.sa_flags = SA_RESTART;
    return sigaction(signalNumber, &action, nullptr) == 0;
}

void WatchForQuit(win::HWND, win::UINT, win::UINT_PTR, win::DWORD) {
    if (quitSignalled != 0) {
        EndQuitWatch();
        win::PostQuitMessage(0);
    }
}

}  // namespace

bool InstallQuitSignals() {
    const bool terminate = Install(SIGTERM);
    const bool interrupt = Install(SIGINT);
    return terminate && interrupt;
}

bool QuitSignalled() {
    return quitSignalled != 0;
}

void StartQuitWatch() {
    if (watchTimer == 0) {
        watchTimer = win::SetTimer(nullptr, 0, kWatchPeriodMs, WatchForQuit);
    }
}

void EndQuitWatch() {
    if (watchTimer != 0) {
        win::KillTimer(nullptr, watchTimer);
        watchTimer = 0;
    }
}

}  // namespace quorvel
