// The monitor on a real X server, fed over UDP on loopback: what each kind of datagram changes on
// the panel, what reaches the log, and datagrams that are damaged, too long, or far too many.
#include <algorithm>
#include <fstream>
#include <random>
#include <thread>

#include "log_title.h"
#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

using quorvel::testing::DataDatagram;
using quorvel::testing::StatusPage;
using quorvel::testing::StatusText;

const std::string kTitle = quorvel::testing::LogTitle();
const std::vector<int> kValueFields = {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008};
const std::vector<int> kTextFields = {2000, 2001, 2009, 2010, 2011, 2012, 2013, 2014, 2015};

class X11MonitorPanelTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        ASSERT_TRUE(StartOnFreePort()) << Errors();
    }

    // Sends status texts with a new seventh line and waits for the log to have it: every datagram
    // sent before it has then been taken, one a tick.
    void SendMarker(const std::string& line7) {
        Send(StatusText("Injektor 2 : tuning", line7));
        ASSERT_TRUE(WaitUntil([&] { return Count(line7) == 1; }))
            << "the marker " << line7 << " did not reach the log";
    }

    std::size_t Count(const std::string& text) const {
        const std::string log = Log();
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos;
             at = log.find(text, at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(X11MonitorPanelTest, EachKindOfDatagramChangesItsFieldsAndStatusTextsAreLogged) {
    const Screenshot start = PanelShot();
    Send(DataDatagram("1480"));
    ASSERT_TRUE(WaitUntil([&] {
        const Screenshot now = PanelShot();
        return std::all_of(kValueFields.begin(), kValueFields.end(),
                           [&](int id) { return FieldChanged(start, now, id); });
    })) << "a data datagram shows its date, time, temperature, power and the five currents";
    const Screenshot afterData = PanelShot();
    EXPECT_FALSE(ChangedOutside(start, afterData, kValueFields));
    EXPECT_EQ(Log(), kTitle) << "values are not logged";

    const std::size_t silence = SoundBytes();
    Send(StatusText("Injektor 2 : tuning", "operator call"));
    const std::string entries =
        "Mon 25.Oct.1995  12:00:00\r\nInjektor 1 : beam on\r\nInjektor 2 : tuning\r\n"
        "Ring : stored\r\n\r\n"
        "Mon 25.Oct.1995  12:00:00\r\noperator call\r\n\r\n";
    ASSERT_TRUE(WaitUntil([&] { return Log() == kTitle + entries; })) << Log();
    EXPECT_TRUE(WaitUntil([&] { return SoundBytes() > silence; })) << "the alert sounds";
    ASSERT_TRUE(WaitUntil([&] { return FieldChanged(afterData, PanelShot(), 2015); }));
    const Screenshot afterText = PanelShot();
    for (const int line : {2009, 2011, 2013, 2015}) {
        EXPECT_TRUE(FieldChanged(afterData, afterText, line)) << line;
    }
    EXPECT_FALSE(ChangedOutside(afterData, afterText, kTextFields));

    Send(StatusText("Injektor 2 : tuning", "operator call"));
    SendMarker("marker");
    EXPECT_EQ(Log(), kTitle + entries + "Mon 25.Oct.1995  12:00:00\r\nmarker\r\n\r\n")
        << "the same status texts again change nothing";

    const Screenshot beforePage = PanelShot();
    Send(StatusPage());
    EXPECT_TRUE(WaitUntil([&] {
        const Screenshot now = PanelShot();
        return FieldChanged(beforePage, now, 2015) && FieldChanged(beforePage, now, 2007);
    })) << "a status page shows its seventh line and its currents";
    EXPECT_EQ(Count("Mon 25.Oct.1995"), 3u) << "a status page is not logged";
}

// A status text datagram of exactly size bytes whose seventh line is line7.
std::string StatusTextOfSize(const std::string& line7, std::size_t size) {
    std::string datagram = "T123Mon 25.Oct.1995 12:00:00\n\n\n\n\n\n\n" + line7 + "\n";
    datagram.append(size - datagram.size(), 'x');
    return datagram;
}

TEST_F(X11MonitorPanelTest, NoDatagramCrashesItAndOneOver1024BytesIsDropped) {
    std::mt19937 random(7);
    std::string binary(600, '\0');
    for (char& byte : binary) {
        byte = static_cast<char>(random() & 0xFF);
    }
    const std::string longLine(300, 'L');
    const std::string longWords = "T123Monday-" + std::string(200, 'w') + " 25.Oct.1995." +
                                  std::string(100, '9') + " " + std::string(50, '1') + ":00";
    const std::vector<std::string> damaged = {
        "T" + binary,
        "D" + binary,
        "A" + binary,
        "T123Mon 25.Oct.1995 12:00:01\n" + longLine + "\n" + longLine,
        longWords + "\n" + longLine,
        "D001 " + std::string(500, ' ') + "\n" + "Inj2 beam = " + std::string(100, '7') + " uA",
        "T",
        "D",
        "A\n\n\n",
        StatusTextOfSize("exactly 1024 bytes", 1024),
        StatusTextOfSize("one byte too many", 1025),
    };
    for (const std::string& datagram : damaged) {
        Send(datagram);
    }
    SendMarker("marker");
    EXPECT_TRUE(monitor->Running()) << Errors();
    EXPECT_EQ(Count("exactly 1024 bytes"), 1u) << Log();
    EXPECT_EQ(Count("one byte too many"), 0u) << Log();
}

// A replay file for quorvel-feed: status texts numbered in their seventh line, with a damaged and
// an oversize datagram after every three of them.
std::string FloodFile(const std::string& path, int count) {
    std::ofstream file(path, std::ios::binary);
    for (int index = 0; index < count; ++index) {
        switch (index % 8) {
            case 3:
                file << "D\x01\x02garbage \xFF\xFE" << index;
                break;
            case 7:
                file << "T123Mon 25.Oct.1995 12:00:00\n" << std::string(2000, 'O');
                break;
            default:
                file << "T123Mon 25.Oct.1995 12:00:00\n\n\n\n\n\n\nflood " << index;
                break;
        }
        file << "\n%%\n";
    }
    return path;
}

TEST_F(X11MonitorPanelTest, AFloodNeitherBlocksItNorMakesItGrow) {
    // The first entry loads the sound service; only then is the monitor at its working size.
    SendMarker("marker");
    const long before = ResidentKilobytes();
    ASSERT_GT(before, 0);
    const std::string flood = FloodFile(folder.File("flood.txt"), 10000);
    ChildProcess feed(QUORVEL_FEED_PROGRAM,
                      {"--port", std::to_string(port), "--rate", "10000", "--replay", flood},
                      server.DisplayName(), folder.File("feed-errors.txt"));
    ASSERT_EQ(feed.WaitForExit(), 0) << ReadText(folder.File("feed-errors.txt"));

    // What the socket kept of the flood waits in order and is taken one datagram a tick: the
    // numbered texts reach the log one by one.
    ASSERT_TRUE(WaitUntil([&] { return Count("flood ") >= 1; }));
    const std::size_t first = Count("flood ");
    std::this_thread::sleep_for(std::chrono::seconds(6));
    const std::size_t later = Count("flood ");
    EXPECT_GE(later - first, 3u) << "it keeps ticking";
    EXPECT_LE(later - first, 7u) << "no more than one datagram a tick";
    EXPECT_TRUE(monitor->Running());
    const long after = ResidentKilobytes();
    EXPECT_LT(after - before, 2048)
        << "resident " << before << " kB before, " << after << " kB after";
}

}  // namespace
}  // namespace e2e
