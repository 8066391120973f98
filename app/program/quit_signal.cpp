#include "program/quit_signal.h"

#include <signal.h>

#include <csignal>

namespace quorvel {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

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

}  // namespace

bool InstallQuitSignals() {
    const bool terminate = Install(SIGTERM);
    const bool interrupt = Install(SIGINT);
    return terminate && interrupt;
}

bool QuitSignalled() {
    return quitSignalled != 0;
}

}  // namespace quorvel
