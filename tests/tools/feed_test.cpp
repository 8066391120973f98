// The simulated control system: what it sends must read back through the monitor's own parser as
// the values it meant, and the program must put exactly that on the wire.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "datagram/datagram_parser.h"
#include "feed_datagrams.h"
#include "feed_options.h"
#include "feed_schedule.h"
#include "recorded_panel.h"
#include "temp_folder.h"

namespace quorvel::feed {
namespace {

using quorvel::testing::RecordedPanel;
using quorvel::testing::TempFolder;

// The monitor's parser with a panel that keeps its texts.
class Monitor {
  public:
    // Members are built in the order of their declaration, so the folder exists before the log is
    // placed in it, and state, panel and log exist before the parser gets them. Keep that order
    // when adding members.
    Monitor() : log(folder.File("Quorvel.Txt")), parser(state, panel, log) { state.Reset(); }
    // The parser gets a zero-terminated text, so it would see nothing behind a zero byte inside a
    // datagram.
    void Receive(const std::string& datagram) { parser.ParseDatagram(datagram.c_str()); }

    TempFolder folder;
    StationState state;
    RecordedPanel panel;
    MessageLog log;
    DatagramParser parser;
};

// Halves go away from zero, so 2.5 gives "3" and -2.5 gives "-3". The panel's whole degrees must
// be rounded the same way.
std::string Rounded(double value) {
    return std::to_string(std::lround(value));
}

// Each seed gives a different course of values. For each, 17 steps of 37 seconds are taken from
// noon, and at every step the three kinds of datagram are parsed and compared with the station
// that produced them.
TEST(FeedDatagrams, EveryKindReadsBackAsTheStationsValues) {
    for (const std::uint32_t seed : {1u, 7u, 1995u}) {
        StationModel station(seed, 12 * 3600, {2026, 12, 18});
        Monitor monitor;
        for (int second = 0; second < 600; second += 37) {
            station.Advance(37);
            const std::string date = DateText(station.Date());
            const std::string time = TimeText(station.SecondOfDay());

            monitor.Receive(DataDatagram(station, second));
            ASSERT_STREQ(monitor.state.dateText, date.c_str());
            ASSERT_STREQ(monitor.state.timeText, time.c_str());
            for (int channel = 0; channel < kChannels; ++channel) {
                ASSERT_EQ(monitor.state.beamCurrent[channel], station.Current(channel)) << channel;
            }
            ASSERT_EQ(monitor.panel.Text(kPanelOutsideTemperature),
                      Rounded(station.OutsideTemperature()));
            char power[16];
            std::snprintf(power, sizeof power, "%.1f", station.TotalPower());
            ASSERT_EQ(monitor.panel.Text(kPanelTotalPower), power);

            // Without this reset the currents and the time left by the data datagram would satisfy
            // the checks even if the status page carried none.
            monitor.state.Reset();
            monitor.Receive(StatusPage(station));
            ASSERT_STREQ(monitor.state.timeText, time.c_str());
            for (int channel = 0; channel < kChannels; ++channel) {
                ASSERT_EQ(monitor.state.beamCurrent[channel], station.Current(channel)) << channel;
            }
            ASSERT_EQ(monitor.panel.Text(kPanelOutsideTemperature),
                      Rounded(station.OutsideTemperature()));

            monitor.Receive(StatusText(station, second));
            ASSERT_STREQ(monitor.state.dateText, date.c_str());
            for (int line = 1; line <= kStatusLines; ++line) {
                const std::string shown = monitor.panel.Text(StatusLineField(line));
                // The panel's line may be longer than the station's, so the front is compared
                // first and the rest may hold only spaces. If the shown line is too short, substr
                // returns less and the comparison fails.
                ASSERT_EQ(shown.substr(0, station.StatusLine(line).size()),
                          station.StatusLine(line));
                ASSERT_EQ(shown.find_first_not_of(' ', station.StatusLine(line).size()),
                          std::string::npos)
                    << "padded with spaces";
            }
        }
    }
}

// The weekday is worked out from the date, days have two digits, and September is shortened to
// four letters. The last time is 12 * 3600 + 34 * 60 + 56 = 45296.
TEST(FeedDatagrams, DatesAndTimesAsThePanelShowsThem) {
    EXPECT_EQ(DateText({1995, 9, 22}), "Fri 22.Sept.1995");
    EXPECT_EQ(DateText({1995, 10, 5}), "Thu 05.Oct.1995");
    EXPECT_EQ(DateText({2026, 12, 18}), "Fri 18.Dec.2026");
    EXPECT_EQ(TimeText(0), "00:00:00");
    EXPECT_EQ(TimeText(86399), "23:59:59");
    EXPECT_EQ(TimeText(45296), "12:34:56");
}

// Each station starts in the last second of its day, so one second takes it to 0 and moves the
// date. February 28 leads to the 29th in 2024, a leap year, and to March 1 in 2023.
TEST(StationModel, ClockRunsOverMidnightIntoTheNextDayMonthAndYear) {
    struct Case {
        StationDate before;
        StationDate after;
    };
    const Case cases[] = {{{2026, 12, 18}, {2026, 12, 19}},
                          {{2026, 12, 31}, {2027, 1, 1}},
                          {{2024, 2, 28}, {2024, 2, 29}},
                          {{2023, 2, 28}, {2023, 3, 1}},
                          {{2026, 4, 30}, {2026, 5, 1}}};
    for (const Case& c : cases) {
        StationModel station(3, 86399, c.before);
        station.Advance(1);
        EXPECT_EQ(station.SecondOfDay(), 0);
        EXPECT_EQ(station.Date().year, c.after.year);
        EXPECT_EQ(station.Date().month, c.after.month);
        EXPECT_EQ(station.Date().day, c.after.day);
    }
}

// Six hours are run second by second, and only changes between zero and non-zero current are
// counted, so a long outage is one trip. The last trip may still be going on at the end, which is
// why one recovery may be missing.
TEST(StationModel, BeamsTripToZeroAndRecover) {
    StationModel station(11, 0, {2026, 1, 1});
    int trips = 0;
    int recoveries = 0;
    bool off = false;
    for (int second = 0; second < 6 * 3600; ++second) {
        station.Advance(1);
        const bool nowOff = station.Current(1) == 0;
        trips += !off && nowOff ? 1 : 0;
        recoveries += off && !nowOff ? 1 : 0;
        off = nowOff;
    }
    EXPECT_GT(trips, 5);
    EXPECT_GE(recoveries, trips - 1);
}

// The station is never advanced, so its status lines stay as they are and no second 'T' is due.
// The loop starts at 2 because the first datagram is already taken; pages then fall on 30 and 60,
// which makes two.
TEST(FeedSchedule, StatusChangesGoOutAsStatusTextsAndEveryThirtiethIsAPage) {
    StationModel station(5, 0, {2026, 1, 1});
    FeedSchedule schedule;
    EXPECT_EQ(schedule.Next(station)[0], 'T') << "the first datagram tells the status lines";
    int pages = 0;
    for (int i = 2; i <= 60; ++i) {
        const char kind = schedule.Next(station)[0];
        pages += kind == 'A' ? 1 : 0;
        EXPECT_TRUE(kind == 'D' || (kind == 'A' && i % FeedSchedule::kPageEvery == 0)) << i;
    }
    EXPECT_EQ(pages, 2);
}

TEST(FeedOptions, CommandLinesAndTheirErrors) {
    struct Case {
        std::vector<const char*> arguments;
        bool good;
    };
    const Case cases[] = {
        {{}, true},
        {{"--port", "5000", "--rate", "10", "--speed", "60"}, true},
        {{"--start", "23:59:58", "--date", "31.12.2026", "--jump", "3600"}, true},
        {{"--once", "D001Mon 25.Oct.1995 12:00:00\\nInj2 b = \\x31 uA"}, true},
        {{"--port", "65536"}, false},
        {{"--port", "http"}, false},
        {{"--rate", "0"}, false},
        {{"--rate", "-1"}, false},
        {{"--start", "24:00:00"}, false},
        {{"--start", "12:00"}, false},
        {{"--date", "32.01.2026"}, false},
        {{"--once", "bad \\q escape"}, false},
        {{"--once", "\\x4"}, false},
        {{"--host", "239.77.1.2", "--interface", "127.0.0.1", "--ttl", "0"}, true},
        {{"--ttl", "-1"}, false},
        {{"--count"}, false},
        {{"--colour", "red"}, false},
    };
    // The parser expects the program's name in front, as main receives it, so it is put before the
    // arguments of each case. A case counts as good when the error text is empty.
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"quorvel-feed"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const ParsedOptions parsed = ParseFeedOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.error.empty(), c.good)
            << (c.arguments.empty() ? "" : c.arguments[0]) << ": " << parsed.error;
    }
    const char* version[] = {"quorvel-feed", "--version"};
    EXPECT_TRUE(ParseFeedOptions(2, version).options.version);
    // The escapes are doubled so that the option parser, not the C++ compiler, resolves them. It
    // receives a backslash and an n, for example, and has to turn them into one newline byte.
    const char* argv[] = {"quorvel-feed", "--once", "a\\nb\\r\\t\\\\\\xB5"};
    EXPECT_EQ(*ParseFeedOptions(3, argv).options.once, "a\nb\r\t\\\xB5");
}

// A UDP socket on a loopback port of the system's choosing, as the monitor would listen; with a
// group, a member of it on the loopback interface.
class Listener {
  public:
    // The zeroed address asks for port 0, which makes the system pick a free one. The chosen
    // number is known only after bind, so getsockname reads it back, and ntohs brings it into the
    // machine's byte order.
    explicit Listener(const char* group = nullptr) : fd(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // A socket bound to the loopback address would not get datagrams addressed to a group, so
        // a group member listens on all addresses.
        address.sin_addr.s_addr = htonl(group == nullptr ? INADDR_LOOPBACK : INADDR_ANY);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port = ntohs(address.sin_port);
        if (group != nullptr) {
            ip_mreq membership{};
            inet_aton(group, &membership.imr_multiaddr);
            membership.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
            EXPECT_EQ(setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership),
                      0);
        }
    }
    ~Listener() { close(fd); }

    // The next datagram, or nothing after a generous wait.
    std::optional<std::string> Receive() const {
        pollfd ready{fd, POLLIN, 0};
        // A timeout gives 0 and an error -1, so both count as no datagram. The limit is ten
        // seconds, and a datagram already queued returns at once.
        if (poll(&ready, 1, 10000) != 1) {
            return std::nullopt;
        }
        // The buffer is larger than a UDP datagram can be, so nothing is cut off. A length of 0 is
        // a real, empty datagram and gives an empty string, not the missing value.
        char buffer[70000];
        const ssize_t length = recv(fd, buffer, sizeof buffer, 0);
        return length >= 0 ? std::optional(std::string(buffer, static_cast<std::size_t>(length)))
                           : std::nullopt;
    }

    int fd;
    std::uint16_t port = 0;
};

// Runs quorvel-feed with the arguments and returns its exit status.
int RunFeed(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), quorvel::testing::ProgramFile("quorvel-feed").string());
    // These pointers lead into the strings of arguments, so that vector must not change from here
    // until execv. The null at the end tells execv where the list stops.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // execv returns only when it fails. The child then leaves by _exit, so it does not run the
        // exit handlers or flush the buffers it inherited from the test program.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // The feed has finished when this returns, so the datagrams it sent are read later from the
    // listener's socket queue. A child ended by a signal has no exit status and gives -1.
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The listener is bound before the feed starts, or the datagram would find no socket. The expected
// text is split after \xB5 because the A that follows would otherwise be read as another hex
// digit.
TEST(FeedProgram, SendsOneDatagramGivenOnTheCommandLineByteForByte) {
    const Listener monitor;
    ASSERT_EQ(RunFeed({"--port", std::to_string(monitor.port), "--once",
                       "T123Mon 25.Oct.1995 12:00:00\\nRing : \\xB5A\\r\\n"}),
              0);
    EXPECT_EQ(monitor.Receive(),
              "T123Mon 25.Oct.1995 12:00:00\nRing : \xB5"
              "A\r\n");
}

// Sender and listener both use the loopback interface, and a time to live of 0 keeps the datagram
// on this machine.
TEST(FeedProgram, SendsToAMulticastGroupByTheInterfaceItIsGiven) {
    const Listener desk("239.77.1.5");
    ASSERT_EQ(RunFeed({"--host", "239.77.1.5", "--interface", "127.0.0.1", "--ttl", "0", "--port",
                       std::to_string(desk.port), "--once", "T to every desk"}),
              0);
    EXPECT_EQ(desk.Receive(), "T to every desk");
}

// Status 1 is for settings that read well but cannot be applied, such as a time to live without a
// group as host. Status 2 is for a value refused on reading, here 256.
TEST(FeedProgram, RefusesGroupSettingsItCannotUse) {
    const Listener monitor;
    const std::string port = std::to_string(monitor.port);
    EXPECT_EQ(RunFeed({"--port", port, "--ttl", "0", "--once", "T"}), 1) << "no group as host";
    EXPECT_EQ(RunFeed({"--host", "239.77.1.5", "--interface", "192.0.2.1", "--port", port, "--once",
                       "T"}),
              1)
        << "no interface of this machine";
    EXPECT_EQ(RunFeed({"--host", "239.77.1.5", "--ttl", "256", "--port", port, "--once", "T"}), 2);
}

// At 200 datagrams a second and 200 times normal speed, the clock moves 200 / 200 = 1 second per
// datagram. The jump falls between the fifth and the sixth: 12:00:04 plus that second plus 3600
// gives 13:00:05.
TEST(FeedProgram, SimulatesTheStationAtTheRateAndJumpsTheClock) {
    const Listener monitor;
    ASSERT_EQ(RunFeed({"--port", std::to_string(monitor.port), "--count", "7", "--rate", "200",
                       "--speed", "200", "--start", "12:00:00", "--date", "18.12.2026", "--jump",
                       "3600", "--seed", "4"}),
              0);
    Monitor parsed;
    std::vector<std::string> times;
    for (int i = 0; i < 7; ++i) {
        const auto datagram = monitor.Receive();
        ASSERT_TRUE(datagram.has_value()) << i;
        parsed.Receive(*datagram);
        times.push_back(parsed.state.timeText);
    }
    EXPECT_EQ(times, (std::vector<std::string>{"12:00:00", "12:00:01", "12:00:02", "12:00:03",
                                               "12:00:04", "13:00:05", "13:00:06"}));
    EXPECT_STREQ(parsed.state.dateText, "Fri 18.Dec.2026");
}

// A line of two percent signs ends a datagram, and the newline before it is not sent: the first
// datagram stops at "uA". Newlines inside a datagram are kept.
TEST(FeedProgram, ReplaysAFileOfDatagrams) {
    const TempFolder folder;
    const std::string replay = "D001Mon 25.Oct.1995 12:00:00\nInj2 b = 5 uA\n%%\nX\n%%\n";
    folder.Write("replay.txt", quorvel::testing::Bytes(replay.begin(), replay.end()));
    const Listener monitor;
    ASSERT_EQ(RunFeed({"--port", std::to_string(monitor.port), "--rate", "100", "--replay",
                       folder.File("replay.txt")}),
              0);
    EXPECT_EQ(monitor.Receive(), "D001Mon 25.Oct.1995 12:00:00\nInj2 b = 5 uA");
    EXPECT_EQ(monitor.Receive(), "X");
}

// A command line that cannot be read ends with 2. A missing replay file or a host name that does
// not resolve is found only while running and ends with 1.
TEST(FeedProgram, BadCommandLinesAndMissingFilesFail) {
    EXPECT_EQ(RunFeed({"--rate", "fast"}), 2);
    EXPECT_EQ(RunFeed({"--replay", "/nonexistent/replay.txt", "--port", "9"}), 1);
    EXPECT_EQ(RunFeed({"--host", "no.such.host.invalid"}), 1);
}

}  // namespace
}  // namespace quorvel::feed
