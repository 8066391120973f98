// How the program lives on the display: idle without using the processor, ended clearly when the
// server goes away, refused clearly when there is no display at all.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "probe_session.h"

namespace e2e {
namespace {

using X11LifetimeTest = ProbeSession;

TEST_F(X11LifetimeTest, AnIdleProgramUsesNoProcessorBetweenTicks) {
    ASSERT_FALSE(WaitForLine("tick").empty());
    const std::optional<long> before = program->CpuTicks();
    const auto start = std::chrono::steady_clock::now();
    // Two seconds of doing nothing, which is what is measured; not a wait for anything.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::optional<long> after = program->CpuTicks();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(before && after);
    const double share =
        static_cast<double>(*after - *before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    RecordProperty("idle_cpu_percent", std::to_string(share * 100));
    std::printf("idle processor use: %.3f %% of a core over %.2f s\n", share * 100, seconds);
    EXPECT_LT(share, 0.01);
}

TEST_F(X11LifetimeTest, TheProgramEndsWithAClearMessageWhenTheServerGoesAway) {
    // The test's own connection would go down with the server and take the test along.
    client.reset();
    server.Kill();
    const std::optional<int> code = program->WaitForExit();
    ASSERT_TRUE(code) << "still running, or killed by signal " << program->Signal();
    EXPECT_NE(*code, 0);
    EXPECT_NE(ReadText(ErrorsPath()).find("the connection to the X server"), std::string::npos)
        << ReadText(ErrorsPath());
}

struct NoDisplayCase {
    const char* name;
    const char* display;
    const char* said;
};

class X11NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(X11NoDisplayTest, TheProgramSaysWhyAndFails) {
    const quorvel::testing::TempFolder folder;
    ChildProcess program(QUORVEL_PROBE_PROGRAM, {folder.File("report.txt")}, GetParam().display,
                         folder.File("errors.txt"));
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.WaitForExit(), 1);
    EXPECT_NE(ReadText(folder.File("errors.txt")).find(GetParam().said), std::string::npos)
        << ReadText(folder.File("errors.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, X11NoDisplayTest,
    ::testing::Values(NoDisplayCase{"Unset", "", "no X display (DISPLAY is not set)"},
                      // No server listens on a display this high.
                      NoDisplayCase{"Unreachable", ":59999",
                                    "cannot open the X display \":59999\""}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& run) { return run.param.name; });

}  // namespace
}  // namespace e2e
