// The real monitor with every window it can open: ten meters, ten plots and the statistics
// window, under what a facility throws at it: the station clock jumping backwards, across
// midnight and by days; bursts and floods of datagrams with garbage among them; and hours of
// station time at a hundred times the speed, in which what it holds must stay flat.
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

using quorvel::testing::Datagram;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A data datagram of that date and time, with Inj2 at the value given.
std::string DataAt(const std::string& dateTime, int inj2) {
    return Datagram({{0, "D001" + dateTime},
                     {1, "Inj2 beam = " + std::to_string(inj2) + " uA"},
                     {2, "IP2 beam = 97 uA"},
                     {3, "NA beam = 19 uA"},
                     {4, "HE beam = 1420 uA"},
                     {5, "Inj1 beam = 101 uA"}},
                    8);
}

// The counts of a resource report line, by name.
std::map<std::string, long> Counts(const std::string& line) {
    std::map<std::string, long> counts;
    static const std::regex pair("([a-z_]+)=([0-9]+)");
    for (std::sregex_iterator match(line.begin(), line.end(), pair), end; match != end; ++match) {
        counts[(*match)[1]] = std::stol((*match)[2]);
    }
    return counts;
}

class X11MonitorAllWindowsTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        report = folder.File("resources.txt");
        monitorEnvironment = {"QUORVEL_SOUND_DEVICE=null", "QUORVEL_RESOURCE_REPORT=" + report};
        ASSERT_TRUE(StartOnFreePort()) << Errors();
        OpenEveryWindow();
    }

    void OpenEveryWindow() {
        const std::string failure = MonitorUser(*client, panel).OpenEveryWindow();
        ASSERT_TRUE(failure.empty()) << failure;
    }

    bool EveryWindowOpen() const { return MonitorUser(*client, panel).EveryWindowOpen(); }

    // Sends status lines of that date and time and waits until the log has them under it (the
    // panel itself is under the windows it opened). A jump of almost a day makes the monitor
    // catch up a day of history and redraw every plot on its cadence on the way, which takes
    // the sanitizer build on a small machine far longer than the usual patience.
    bool SendAndWaitUntilLogged(const std::string& dateTime) {
        const std::string line = "status " + std::to_string(++marker);
        Send(Datagram({{0, "T123" + dateTime}, {3, line}}, 8));
        const std::size_t lastSpace = dateTime.rfind(' ');
        const std::string entry = dateTime.substr(0, lastSpace) + "  " +
                                  dateTime.substr(lastSpace + 1) + "\r\n" + line + "\r\n";
        return WaitUntil([&] { return Log().find(entry) != std::string::npos; }, kPatience * 8);
    }

    // Asks for a resource report and returns its counts.
    std::map<std::string, long> Resources() {
        const std::size_t lines = ReportLines();
        if (kill(monitor->Pid(), SIGUSR1) != 0 ||
            !WaitUntil([&] { return ReportLines() > lines; })) {
            return {};
        }
        std::istringstream text(ReadText(report));
        std::string line;
        for (std::string next; std::getline(text, next);) {
            line = next;
        }
        return Counts(line);
    }

    std::size_t ReportLines() const {
        const std::string text = ReadText(report);
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    std::string report;
    int marker = 0;
};

TEST_F(X11MonitorAllWindowsTest, TheStationClockJumpingBackwardsAcrossMidnightAndByDays) {
    const char* const times[] = {
        "Tue 26.Oct.1995 12:00:00",  // the first time
        "Tue 26.Oct.1995 11:00:00",  // an hour back
        "Tue 26.Oct.1995 23:59:58",
        "Wed 27.Oct.1995 00:00:03",   // across midnight
        "Wed 27.Oct.1995 00:00:02",   // a second back
        "Sat 30.Oct.1995 00:00:01",   // days ahead
        "Sat 30.Oct.1995 23:59:59",   // almost a day ahead
        "Fri 22.Sept.1995 17:40:52",  // weeks back
    };
    const std::map<std::string, long> before = Resources();
    for (const char* time : times) {
        SCOPED_TRACE(time);
        ASSERT_TRUE(SendAndWaitUntilLogged(time)) << Errors() << Log();
        EXPECT_TRUE(monitor->Running());
    }
    EXPECT_TRUE(EveryWindowOpen());
    const std::map<std::string, long> after = Resources();
    for (const char* kind : {"windows", "gdi", "dcs", "menus", "timers", "sockets", "metafiles"}) {
        EXPECT_LE(after.at(kind), before.at(kind)) << kind << " grew";
    }
}

TEST_F(X11MonitorAllWindowsTest, BurstsAndFloodsWithGarbageAmongThem) {
    // Every kind of datagram, and what no control system sends: noise, an empty one, one over
    // 1024 bytes, a kind letter alone, lines cut short, a time that is no time.
    std::vector<std::string> datagrams;
    std::srand(1995);
    for (int i = 0; i < 400; ++i) {
        std::string noise(static_cast<std::size_t>(std::rand() % 300), '\0');
        for (char& c : noise) {
            c = static_cast<char>(std::rand() % 256);
        }
        datagrams.push_back(noise);
        datagrams.push_back(quorvel::testing::StatusText("flood " + std::to_string(i)));
        datagrams.push_back(DataAt("Tue 26.Oct.1995 12:" + std::to_string(10 + i % 50) + ":00", i));
        datagrams.push_back(quorvel::testing::StatusPage());
        datagrams.push_back(i % 2 == 0 ? "" : std::string(1100, 'T'));
        datagrams.push_back(i % 3 == 0 ? "D" : i % 3 == 1 ? "T123" : "A\n\n\n");
        datagrams.push_back("D001Tue 99.Xyz.1995 25:61:61\nInj2 beam = -99999999999 uA");
    }
    std::string replay;
    for (const std::string& datagram : datagrams) {
        // The replay file's separator stands on a line of its own.
        if (datagram.find("\n%%\n") == std::string::npos) {
            replay += datagram + "\n%%\n";
        }
    }
    const std::string flood = folder.File("flood.txt");
    std::ofstream(flood, std::ios::binary) << replay;
    ChildProcess feed(QUORVEL_FEED_PROGRAM,
                      {"--port", std::to_string(port), "--rate", "10000", "--replay", flood}, "",
                      folder.File("feed-errors.txt"));
    ASSERT_EQ(feed.WaitForExit(), 0) << ReadText(folder.File("feed-errors.txt"));
    // Whatever the socket kept of the flood is read one a tick; the windows stay and it still
    // takes what comes after.
    ASSERT_TRUE(WaitUntil([&] { return Log().find("flood ") != std::string::npos; }));
    EXPECT_TRUE(EveryWindowOpen());
    EXPECT_TRUE(monitor->Running());
    ASSERT_EQ(kill(monitor->Pid(), SIGTERM), 0);
    EXPECT_EQ(monitor->WaitForExit(Milliseconds(30000)), 0) << Errors();
}

// A simulated day with QUORVEL_SOAK_SECONDS=864 (scripts/soak.sh); in the ordinary run, two
// simulated hours. What the monitor holds is measured after the first simulated hour and at
// the end: the handles must not grow at all, resident memory by at most 1 MB. (A timer or a
// handle may well go: a caret's blink ends with its focus.)
TEST_F(X11MonitorAllWindowsTest, HoursOfStationTimeAtAHundredTimesTheSpeedHoldEverythingFlat) {
    const char* configured = std::getenv("QUORVEL_SOAK_SECONDS");
    const int seconds = configured != nullptr ? std::atoi(configured) : 72;
    const int firstHour = 36;
    ASSERT_GT(seconds, firstHour);
    ChildProcess feed(QUORVEL_FEED_PROGRAM,
                      {"--port", std::to_string(port), "--speed", "100", "--seed", "7"}, "",
                      folder.File("feed-errors.txt"));
    ASSERT_TRUE(feed.Started());
    const auto started = std::chrono::steady_clock::now();
    const auto sleepUntil = [&](int second) {
        std::this_thread::sleep_until(started + std::chrono::seconds(second));
    };
    const std::map<std::string, long> atStart = Resources();
    sleepUntil(firstHour);
    const std::map<std::string, long> afterAnHour = Resources();
    sleepUntil(seconds);
    const std::map<std::string, long> atEnd = Resources();
    ASSERT_TRUE(feed.Running()) << ReadText(folder.File("feed-errors.txt"));
    ASSERT_TRUE(monitor->Running()) << Errors();
    ASSERT_FALSE(afterAnHour.empty()) << "no report after an hour: " << ReadText(report);
    ASSERT_FALSE(atEnd.empty()) << "no report at the end: " << ReadText(report);
    RecordProperty("rss_kb_start", std::to_string(atStart.at("rss_kb")));
    RecordProperty("rss_kb_hour", std::to_string(afterAnHour.at("rss_kb")));
    RecordProperty("rss_kb_end", std::to_string(atEnd.at("rss_kb")));
    std::printf("soak over %d s, reports at the start, after an hour and at the end:\n%s", seconds,
                ReadText(report).c_str());
    for (const auto& [kind, value] : afterAnHour) {
        if (kind == "rss_kb" && kSanitized) {
            // The sanitizer holds freed blocks back in its quarantine: resident memory grows by
            // design there, and only the handles tell.
            continue;
        }
        if (kind == "rss_kb") {
            EXPECT_LE(atEnd.at(kind) - value, 1024) << "resident memory grew: " << ReadText(report);
        } else {
            EXPECT_LE(atEnd.at(kind), value) << kind << " grew: " << ReadText(report);
        }
    }
    EXPECT_TRUE(EveryWindowOpen());
}

}  // namespace
}  // namespace e2e
