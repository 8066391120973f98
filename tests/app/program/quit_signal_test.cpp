#include "program/quit_signal.h"

#include <gtest/gtest.h>

#include <csignal>

namespace quorvel {
namespace {

// Each signal in a process of its own: the flag, once raised, stays raised.
TEST(QuitSignalDeathTest, TermAndIntRaiseTheFlagInsteadOfEndingTheProcess) {
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                if (!InstallQuitSignals() || QuitSignalled()) {
                    std::_Exit(2);
                }
                std::raise(signalNumber);
                std::_Exit(QuitSignalled() ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "")
            << signalNumber;
    }
}

}  // namespace
}  // namespace quorvel
