// Two monitors on one machine that share a multicast group and its port: one datagram that the
// control system sends to the group reaches both. The group's traffic stays on the loopback
// interface with a time to live of 0.
#include <fstream>

#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

constexpr char kGroup[] = "239.77.1.6";

using X11MonitorGroupTest = MonitorSession;

TEST_F(X11MonitorGroupTest, OneDatagramToTheGroupReachesEveryMonitorOnThePort) {
    const std::string profile = std::string("[Quorvel]\nGroup=") + kGroup + "@127.0.0.1\n";
    ASSERT_TRUE(StartOnFreePort(profile)) << Errors();

    quorvel::testing::TempFolder secondFolder;
    std::ofstream(secondFolder.File("win.ini")) << profile;
    ChildProcess second(
        QUORVEL_MONITOR_PROGRAM, {std::to_string(port)}, server.DisplayName(),
        secondFolder.File("errors.txt"),
        {secondFolder.Path().string(),
         {"QUORVEL_PROFILE=" + secondFolder.File("win.ini"), "QUORVEL_SOUND_DEVICE=null"}});
    ASSERT_TRUE(second.Started());

    // The second monitor listens once its panel is up; until then the group's datagram may find
    // only the first. The same status text is logged once however often it comes.
    const std::string line = "Injektor 2 : to every desk";
    const std::string datagram = quorvel::testing::StatusText(line);
    const auto bothLogged = [&] {
        return Log().find(line) != std::string::npos &&
               ReadText(secondFolder.File("Quorvel.Txt")).find(line) != std::string::npos;
    };
    bool logged = false;
    for (int attempt = 0; attempt < 20 && !logged; ++attempt) {
        ChildProcess feed(QUORVEL_FEED_PROGRAM,
                          {"--host", kGroup, "--interface", "127.0.0.1", "--ttl", "0", "--port",
                           std::to_string(port), "--once", datagram},
                          "", folder.File("feed-errors.txt"));
        ASSERT_EQ(feed.WaitForExit(), 0) << ReadText(folder.File("feed-errors.txt"));
        logged = WaitUntil(bothLogged, Milliseconds(1500));
    }
    EXPECT_TRUE(logged) << "first:\n"
                        << Log() << "\nsecond:\n"
                        << ReadText(secondFolder.File("Quorvel.Txt"))
                        << ReadText(secondFolder.File("errors.txt"));
    EXPECT_EQ(client->FindShownWindow(kStartupCaption), None) << "no box: the port is shared";
}

}  // namespace
}  // namespace e2e
