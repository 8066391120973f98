// The monitor tells what it holds of the platform's resources when asked: a line on SIGUSR1 and
// one at its end, so that a leak shows as counts that grow.
#include <signal.h>

#include <regex>

#include "monitor/monitor_session.h"

namespace e2e {
namespace {

using X11MonitorResourceReportTest = MonitorSession;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(X11MonitorResourceReportTest, ALineOnSIGUSR1AndOneAtTheEnd) {
    const std::string report = folder.File("resources.txt");
    monitorEnvironment = {"QUORVEL_RESOURCE_REPORT=" + report};
    ASSERT_TRUE(StartOnFreePort()) << Errors();
    ASSERT_EQ(kill(monitor->Pid(), SIGUSR1), 0);
    ASSERT_TRUE(WaitUntil([&] { return Lines(ReadText(report)).size() == 1; }));
    ASSERT_TRUE(EndsPromptlyOn(SIGTERM));

    const std::vector<std::string> lines = Lines(ReadText(report));
    ASSERT_EQ(lines.size(), 2u) << ReadText(report);
    const std::regex counts(
        "windows=([0-9]+) gdi=[0-9]+ dcs=[0-9]+ menus=[0-9]+ blocks=[0-9]+ timers=([0-9]+) "
        "sockets=([0-9]+) files=[0-9]+ metafiles=[0-9]+ descriptors=[0-9]+ rss_kb=[0-9]+ "
        "\\((signal|exit)\\)");
    std::smatch running;
    ASSERT_TRUE(std::regex_match(lines[0], running, counts)) << lines[0];
    EXPECT_EQ(running[4], "signal");
    // The panel with its 18 texts and its buttons, the hidden main window; its tick; its socket.
    EXPECT_GT(std::stoi(running[1]), 20);
    EXPECT_GE(std::stoi(running[2]), 1);
    EXPECT_EQ(running[3], "1");
    std::smatch ended;
    ASSERT_TRUE(std::regex_match(lines[1], ended, counts)) << lines[1];
    EXPECT_EQ(ended[4], "exit");
    EXPECT_EQ(ended[3], "0") << "the socket is closed";
    EXPECT_EQ(ended[2], "0") << "no timer is left";
}

}  // namespace
}  // namespace e2e
