// The monitor against what its desk may throw at it: a sound that cannot play, a profile that
// cannot be read, the X server going away. It runs on where it can, beeps where it cannot play,
// and ends with one clear line where it cannot go on.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "alsa_test_device.h"
#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

using quorvel::testing::StatusText;

class X11MonitorEnvironmentTest : public MonitorSession {
  protected:
    // Starts that program with those variables in place of the session's, waits for its panel.
    void Start(const std::string& program, const std::vector<std::string>& environment) {
        monitorProgram = program;
        monitorEnvironment = environment;
        ASSERT_TRUE(StartOnFreePort()) << Errors();
    }

    // A status text that the monitor logs, and then either plays or beeps.
    bool LogsAndBeeps(const std::string& line) {
        if (!client->ListenForBells()) {
            return false;
        }
        Send(StatusText(line));
        const bool logged = WaitUntil([&] { return Log().find(line) != std::string::npos; });
        EXPECT_TRUE(logged) << Log();
        return logged && client->WaitForBell();
    }
};

TEST_F(X11MonitorEnvironmentTest, ASoundThatCannotPlayBecomesTheBeep) {
    struct Case {
        const char* what;
        bool damagedWave;
        bool deviceOpens;
    };
    const Case cases[] = {
        {"no sound device", false, false},
        {"a damaged wave", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string device = c.deviceOpens
                                       ? quorvel::testing::AlsaFileDevice(folder.File("sound.raw"))
                                       : quorvel::testing::AlsaDeviceWithoutCard();
        // The working folder's wave comes before the one beside the program.
        std::filesystem::remove(folder.File("quorvel.wav"));
        if (c.damagedWave) {
            std::ofstream(folder.File("quorvel.wav"), std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
        }
        Start(QUORVEL_MONITOR_PROGRAM,
              {"QUORVEL_PROFILE=" + folder.File("win.ini"), "QUORVEL_SOUND_DEVICE=" + device});
        EXPECT_TRUE(LogsAndBeeps(std::string("beep for ") + c.what)) << Errors();
        EXPECT_EQ(ReadText(folder.File("sound.raw")), "") << "nothing played";
        EXPECT_TRUE(EndsPromptlyOn(SIGTERM));
    }
}

TEST_F(X11MonitorEnvironmentTest, AMissingWaveBecomesTheBeep) {
    // A copy of the program without the wave beside it, with the library it links.
    const std::filesystem::path bin = folder.File("bin");
    std::filesystem::create_directory(bin);
    const std::filesystem::path built =
        std::filesystem::path(QUORVEL_MONITOR_PROGRAM).parent_path();
    for (const char* file : {"quorvel", "userbtn.dll.so", "anamtr.dll.so"}) {
        std::filesystem::copy_file(built / file, bin / file);
    }
    Start((bin / "quorvel").string(),
          {"QUORVEL_PROFILE=" + folder.File("win.ini"),
           "QUORVEL_SOUND_DEVICE=" + quorvel::testing::AlsaFileDevice(folder.File("sound.raw"))});
    EXPECT_TRUE(LogsAndBeeps("beep without a wave")) << Errors();
    EXPECT_EQ(ReadText(folder.File("sound.raw")), "");
    EXPECT_TRUE(EndsPromptlyOn(SIGTERM));
}

TEST_F(X11MonitorEnvironmentTest, AProfileThatCannotBeReadIsAnEmptyOne) {
    const std::string sound =
        "QUORVEL_SOUND_DEVICE=" + quorvel::testing::AlsaFileDevice(folder.File("sound.raw"));
    const std::string binary = folder.File("binary.ini");
    {
        std::ofstream out(binary, std::ios::binary);
        for (int i = 0; i < 65536; ++i) {
            out.put(static_cast<char>((i * 7919) & 0xFF));
        }
    }
    const std::string huge = folder.File("huge.ini");
    std::ofstream(huge) << "[Quorvel]\nSenders=192.0.2.1\n";
    std::filesystem::resize_file(huge, 100u << 20);
    const std::string folderAsFile = folder.File("a-folder.ini");
    std::filesystem::create_directory(folderAsFile);
    struct Case {
        const char* what;
        std::string profile;
    };
    const Case cases[] = {
        {"a binary file", binary},
        {"100 MB", huge},
        {"a folder in its place", folderAsFile},
        {"its folder missing", folder.File("missing/quorvel/win.ini")},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(QUORVEL_MONITOR_PROGRAM, {"QUORVEL_PROFILE=" + c.profile, sound});
        // An allow-list read from any of them would refuse the test's datagrams.
        const std::string line = "profile case " + std::to_string(++round);
        Send(StatusText(line));
        EXPECT_TRUE(WaitUntil([&] { return Log().find(line) != std::string::npos; })) << Errors();
        EXPECT_EQ(client->FindShownWindow(kStartupCaption), None);
        EXPECT_TRUE(EndsPromptlyOn(SIGTERM));
    }
}

TEST_F(X11MonitorEnvironmentTest, TheServerGoingAwayEndsItWithOneClearLine) {
    Start(QUORVEL_MONITOR_PROGRAM, {"QUORVEL_PROFILE=" + folder.File("win.ini")});
    Send(StatusText("before the server goes"));
    ASSERT_TRUE(
        WaitUntil([&] { return Log().find("before the server goes") != std::string::npos; }));
    // The test's own connection would go down with the server and take the test along.
    client.reset();
    server.Kill();
    const std::optional<int> code = monitor->WaitForExit();
    ASSERT_TRUE(code) << "still running, or killed by signal " << monitor->Signal();
    EXPECT_NE(*code, 0);
    const std::string said = Errors();
    EXPECT_NE(said.find("the connection to the X server"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(Log().find("before the server goes"), std::string::npos) << "the log is whole";
}

}  // namespace
}  // namespace e2e
