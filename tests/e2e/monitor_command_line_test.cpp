// The monitor's options, answered before any display is sought: every case runs without DISPLAY,
// where a start of the monitor itself would fail with status 1.
#include <gtest/gtest.h>

#include <regex>

#include "harness/child_process.h"
#include "temp_folder.h"

namespace e2e {
namespace {

TEST(MonitorCommandLineTest, OptionsAreAnsweredWithoutADisplay) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // a pattern the whole standard output matches
        std::string err;  // and the standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: quorvel \\[PORT\\]\n(.|\n)*--version(.|\n)*", ""},
        {{"--help", "12345"}, 0, "usage: quorvel \\[PORT\\]\n(.|\n)*", ""},
        {{"--version"}, 0, "quorvel [0-9]+\\.[0-9]+\n", ""},
        {{"--verbose"}, 2, "", "quorvel: unknown option --verbose\n.*\n"},
        {{"--"}, 2, "", "quorvel: unknown option --\n.*\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const quorvel::testing::TempFolder folder;
        ChildProcess monitor(QUORVEL_MONITOR_PROGRAM, c.arguments, "", folder.File("err.txt"), {},
                             folder.File("out.txt"));
        ASSERT_TRUE(monitor.Started());
        EXPECT_EQ(monitor.WaitForExit(), c.status);
        const std::string out = ReadText(folder.File("out.txt"));
        const std::string err = ReadText(folder.File("err.txt"));
        EXPECT_TRUE(std::regex_match(out, std::regex(c.out))) << out;
        EXPECT_TRUE(std::regex_match(err, std::regex(c.err))) << err;
    }
}

TEST(MonitorCommandLineTest, AnAnswerThatCannotBeWrittenFails) {
    const quorvel::testing::TempFolder folder;
    ChildProcess monitor(QUORVEL_MONITOR_PROGRAM, {"--help"}, "", folder.File("err.txt"), {},
                         "/dev/full");
    ASSERT_TRUE(monitor.Started());
    EXPECT_EQ(monitor.WaitForExit(), 1);
    EXPECT_NE(ReadText(folder.File("err.txt")).find("standard output"), std::string::npos);
}

}  // namespace
}  // namespace e2e
