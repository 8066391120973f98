// The log's alert on a real sound device: ALSA's file plug-in records what the device is given.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "alsa_test_device.h"
#include "display/headless_display.h"
#include "log/message_log.h"
#include "sound/wave_file.h"
#include "temp_folder.h"
#include "win/mmsystem.h"

namespace quorvel {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::TempFolder;

class MessageLogAlertTest : public ::testing::Test {
  protected:
    MessageLogAlertTest() : log(folder.File("Quorvel.Txt")) {
        const Bytes alert = ReadBytes(testing::SourceFile("resources/quorvel.wav"));
        folder.Write("quorvel.wav", alert);
        const auto wave = win::sound::WaveFile::Parse(alert);
        EXPECT_TRUE(wave.has_value());
        if (wave) {
            alertSamples.assign(wave->Samples().begin(), wave->Samples().end());
        }
        std::filesystem::current_path(folder.Path());
        testing::UseSoundDevice(testing::AlsaFileDevice(DeviceOutput()));
        win::display::Headless().ForgetBells();
    }

    ~MessageLogAlertTest() override {
        win::sndPlaySoundA(nullptr, 0);
        testing::UseSoundDevice("");
        std::filesystem::current_path(startFolder);
    }

    std::filesystem::path DeviceOutput() const { return folder.Path() / "device.raw"; }

    // What the device received once it holds the whole alert, or after a generous bound.
    Bytes DeviceReceived() const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        Bytes received = ReadBytes(DeviceOutput());
        while (received.size() < alertSamples.size() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            received = ReadBytes(DeviceOutput());
        }
        return received;
    }

    std::filesystem::path startFolder = std::filesystem::current_path();
    TempFolder folder;
    MessageLog log;
    Bytes alertSamples;
};

TEST_F(MessageLogAlertTest, EntryPlaysTheAlertOnTheDeviceInsteadOfTheBeep) {
    log.CreateLog();
    log.WriteLineEntry("Mon 25.Oct.1995", "12:00:00", "Not connected to Varex.");
    EXPECT_EQ(DeviceReceived(), alertSamples);
    EXPECT_TRUE(win::display::Headless().Bells().empty());
}

TEST_F(MessageLogAlertTest, DroppedEntryLeavesTheDeviceAlone) {
    std::filesystem::create_directory(log.Path());  // a log the entry cannot open
    log.WriteLineEntry("Mon 25.Oct.1995", "12:00:00", "lost");
    // The device opens before the call returns, so a sound would have created its output by now.
    EXPECT_FALSE(std::filesystem::exists(DeviceOutput()));
    EXPECT_TRUE(win::display::Headless().Bells().empty());
}

}  // namespace
}  // namespace quorvel
