// The sound service against a real ALSA device: ALSA's file plug-in in front of its null sink
// writes what reaches the device to a file in the test's own folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "display/headless_display.h"
#include "sound/sound_player.h"
#include "sound/wave_file.h"
#include "alsa_test_device.h"
#include "temp_folder.h"
#include "wave_builder.h"
#include "win/mmsystem.h"
#include "win/user.h"

namespace {

namespace fs = std::filesystem;
using namespace win::sound::testing;
using namespace quorvel::testing;
using win::display::Headless;
using win::sound::ProcessSoundPlayer;

// SND_NODEFAULT makes a failure come back as FALSE instead of the default beep, so a TRUE in these
// tests can't have been earned by the beep.
const win::UINT kAsync = win::SND_ASYNC | win::SND_NODEFAULT;
const win::UINT kSync = win::SND_SYNC | win::SND_NODEFAULT;

// A mono 8-bit wave at 8000 frames a second: one byte is one eighth of a millisecond.
Bytes Wave8k(const Bytes& samples) {
    return PcmWave({.framesPerSecond = 8000, .bitsPerSample = 8}, samples);
}

// The sound player, the chosen device and the bell record belong to the whole process and outlive
// one test, so SetUp and TearDown have to leave them in a known state. The folder is a member: it
// is made before SetUp and removed after TearDown.
class SoundService : public ::testing::Test {
  protected:
    void SetUp() override {
        UseSink("out.raw");
        Headless().ForgetBells();
    }

    void TearDown() override {
        // The sound is stopped first, so that nothing is still writing into the folder when it is
        // removed. The working directory goes back for the same reason: a test may have moved into
        // that folder.
        win::sndPlaySoundA(nullptr, 0);
        UseSoundDevice("");
        fs::current_path(startFolder);
    }

    void UseSink(const std::string& output, SinkFormat format = SinkFormat::Raw) {
        // A test that calls this again with another name sends later sounds to a separate file, so
        // the output of two sounds can be compared apart.
        UseSoundDevice(AlsaFileDevice(folder.Path() / output, format));
    }

    std::string WriteWave(const std::string& name, const Bytes& image) const {
        // Returned by value: a caller that takes c_str() of it inside the call keeps the text
        // alive only until sndPlaySoundA returns, even when the sound then plays on.
        return folder.Write(name, image).string();
    }

    Bytes Output(const std::string& name = "out.raw") const {
        // A file that doesn't exist reads as empty, so a device that was never opened looks the
        // same as one that received nothing.
        return ReadBytes(folder.Path() / name);
    }

    // What reached the device once it holds at least bytes, or after a generous bound.
    Bytes OutputOnceItHolds(std::size_t bytes, const std::string& name = "out.raw") const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        Bytes output = Output(name);
        // Polls every 5 ms and doesn't fail at the bound: the caller gets whatever is there, which
        // may be shorter than asked, or longer, and must check it.
        while (output.size() < bytes && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            output = Output(name);
        }
        return output;
    }

    TempFolder folder;
    fs::path startFolder = fs::current_path();
};

bool IsStrictPrefix(const Bytes& part, const Bytes& whole) {
    // The size test comes first because std::equal takes its length from part and would otherwise
    // read past the end of whole. Equal lengths give false, so a sound played to its end doesn't
    // count as cut; an empty part does count.
    return part.size() < whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST_F(SoundService, SyncPlaysEverySampleInTheWavesFormatBeforeReturning) {
    for (const FmtFields fields :
         {FmtFields{.channels = 1, .framesPerSecond = 22050},
          FmtFields{.channels = 2, .framesPerSecond = 8000, .bitsPerSample = 8},
          FmtFields{.channels = 2, .framesPerSecond = 44100}}) {
        SCOPED_TRACE(::testing::Message()
                     << fields.channels << " channels, " << fields.bitsPerSample << " bits, "
                     << fields.framesPerSecond << " Hz");
        const std::string output = std::to_string(fields.framesPerSecond) + ".wav";
        // The rates differ between the cases, so each one has its own file. The Wav form carries a
        // header, which lets the format given to the device be checked as well as the samples.
        UseSink(output, SinkFormat::Wav);
        // Gives whole frames in each case: 22050 / 50 * 4 = 1764 bytes are 882 mono 16-bit frames
        // (40 ms), 640 bytes are 320 stereo 8-bit frames (40 ms), and 3528 bytes are 882 stereo
        // 16-bit frames (20 ms).
        const Bytes samples = CountingSamples(fields.framesPerSecond / 50 * 4);
        ASSERT_EQ(win::sndPlaySoundA(WriteWave("in.wav", PcmWave(fields, samples)).c_str(), kSync),
                  win::TRUE);
        EXPECT_FALSE(ProcessSoundPlayer().IsPlaying());

        const auto played = win::sound::WaveFile::Parse(Output(output));
        ASSERT_TRUE(played.has_value());
        EXPECT_EQ(played->Format(), (win::sound::WaveFormat{fields.channels, fields.framesPerSecond,
                                                            fields.bitsPerSample}));
        EXPECT_EQ(Bytes(played->Samples().begin(), played->Samples().end()), samples);
    }
}

TEST_F(SoundService, AsyncReturnsAtOnceWhileTheSoundPlaysToItsEnd) {
    const Bytes samples = CountingSamples(8000);  // one second
    ASSERT_EQ(win::sndPlaySoundA(WriteWave("long.wav", Wave8k(samples)).c_str(), kAsync),
              win::TRUE);
    EXPECT_TRUE(ProcessSoundPlayer().IsPlaying());
    // Fewer bytes than the whole sound show that the call didn't wait for it; the next line then
    // waits for the rest.
    EXPECT_LT(Output().size(), samples.size());
    EXPECT_EQ(OutputOnceItHolds(samples.size()), samples);
}

TEST_F(SoundService, ANewSoundCutsTheOnePlaying) {
    const Bytes longSamples = CountingSamples(32000);  // four seconds
    // 0x80 is silence in unsigned 8-bit samples; 400 of them last 50 ms.
    const Bytes shortSamples(400, 0x80);
    UseSink("first.raw");
    ASSERT_EQ(win::sndPlaySoundA(WriteWave("long.wav", Wave8k(longSamples)).c_str(), kAsync),
              win::TRUE);
    // Waits until the first sound has really reached its file. Without this an empty first.raw
    // would pass the prefix check below without any sound having been cut.
    ASSERT_FALSE(OutputOnceItHolds(1, "first.raw").empty());
    UseSink("second.raw");
    ASSERT_EQ(win::sndPlaySoundA(WriteWave("short.wav", Wave8k(shortSamples)).c_str(), kSync),
              win::TRUE);

    const Bytes cut = Output("first.raw");
    EXPECT_TRUE(IsStrictPrefix(cut, longSamples)) << cut.size();
    // A strict prefix alone would also accept a sound cut one byte before its end. Half is 16000
    // bytes, or two seconds, so the cut must have come early.
    EXPECT_LT(cut.size(), longSamples.size() / 2);
    EXPECT_EQ(Output("second.raw"), shortSamples);
}

TEST_F(SoundService, NullNameStopsTheSound) {
    const Bytes samples = CountingSamples(32000);
    ASSERT_EQ(win::sndPlaySoundA(WriteWave("long.wav", Wave8k(samples)).c_str(), kAsync),
              win::TRUE);
    ASSERT_FALSE(OutputOnceItHolds(1).empty());
    EXPECT_EQ(win::sndPlaySoundA(nullptr, 0), win::TRUE);
    EXPECT_FALSE(ProcessSoundPlayer().IsPlaying());
    const Bytes cut = Output();
    EXPECT_TRUE(IsStrictPrefix(cut, samples)) << cut.size();
    // Stopping when nothing plays is a success too.
    EXPECT_EQ(win::sndPlaySoundA(nullptr, 0), win::TRUE);
}

TEST_F(SoundService, NoStopFailsWhileASoundPlaysAndLeavesItPlaying) {
    const std::string longWave = WriteWave("long.wav", Wave8k(CountingSamples(32000)));
    const Bytes shortSamples(400, 0x80);
    const std::string shortWave = WriteWave("short.wav", Wave8k(shortSamples));
    ASSERT_EQ(win::sndPlaySoundA(longWave.c_str(), kAsync), win::TRUE);
    // With SND_NOSTOP the call neither waits for the playing sound nor cuts it, but returns FALSE.
    EXPECT_EQ(win::sndPlaySoundA(shortWave.c_str(), kSync | win::SND_NOSTOP), win::FALSE);
    EXPECT_TRUE(ProcessSoundPlayer().IsPlaying());

    win::sndPlaySoundA(nullptr, 0);
    // A new file keeps the long sound's bytes out of the comparison; the same call that failed
    // above now succeeds because the player is idle.
    UseSink("after.raw");
    EXPECT_EQ(win::sndPlaySoundA(shortWave.c_str(), kSync | win::SND_NOSTOP), win::TRUE);
    EXPECT_EQ(Output("after.raw"), shortSamples);
}

TEST_F(SoundService, LoopRepeatsTheSoundUntilStopped) {
    const Bytes samples = CountingSamples(160);
    const std::string wave = WriteWave("short.wav", Wave8k(samples));
    // A synchronous loop could never return, so the combination is refused.
    EXPECT_EQ(win::sndPlaySoundA(wave.c_str(), kSync | win::SND_LOOP), win::FALSE);
    ASSERT_EQ(win::sndPlaySoundA(wave.c_str(), kAsync | win::SND_LOOP), win::TRUE);
    // 160 samples last 20 ms, so five rounds are 800 bytes, or 100 ms.
    const std::size_t fiveTimes = 5 * samples.size();
    ASSERT_GE(OutputOnceItHolds(fiveTimes).size(), fiveTimes);
    EXPECT_TRUE(ProcessSoundPlayer().IsPlaying());
    win::sndPlaySoundA(nullptr, 0);

    const Bytes output = Output();
    // The index wraps at the end of the sound: byte 160 must equal sample 0 again, so a gap or a
    // lost byte at the seam shows. The stop may fall inside a round, so the total needn't be a
    // multiple of 160.
    for (std::size_t i = 0; i < output.size(); ++i) {
        ASSERT_EQ(output[i], samples[i % samples.size()]) << i;
    }
}

TEST_F(SoundService, PlaysAWaveImageInMemory) {
    const Bytes samples = CountingSamples(800);
    const Bytes image = Wave8k(samples);
    // With SND_MEMORY the name argument points at the image itself. No length goes with it, so the
    // size can only come from the image's own header.
    EXPECT_EQ(
        win::sndPlaySoundA(reinterpret_cast<const char*>(image.data()), kSync | win::SND_MEMORY),
        win::TRUE);
    EXPECT_EQ(Output(), samples);

    Bytes notRiff = image;
    notRiff[0] = 'X';
    EXPECT_EQ(
        win::sndPlaySoundA(reinterpret_cast<const char*>(notRiff.data()), kSync | win::SND_MEMORY),
        win::FALSE);
}

// The monitor's own call: its alert, named in capitals, found as the lower-case file.
TEST_F(SoundService, PlaysTheAlertFoundInAnyCaseInTheWorkingDirectory) {
    const Bytes image = ReadBytes(SourceFile("resources/quorvel.wav"));
    const auto alert = win::sound::WaveFile::Parse(image);
    ASSERT_TRUE(alert.has_value());
    const Bytes samples(alert->Samples().begin(), alert->Samples().end());
    WriteWave("quorvel.wav", image);
    fs::current_path(folder.Path());

    ASSERT_EQ(win::sndPlaySoundA("QUORVEL.WAV", 3), win::TRUE);
    EXPECT_EQ(OutputOnceItHolds(samples.size()), samples);
}

TEST_F(SoundService, FindsTheNameBesideTheProgram) {
    // An empty working directory leaves the program's folder as the place where the name can be
    // found. This folder is removed at the end of the test body while still current, which Linux
    // allows; TearDown then moves away from it.
    const TempFolder elsewhere;
    fs::current_path(elsewhere.Path());
    const Bytes samples = CountingSamples(400);
    // The program's folder is shared with the other tests: a name of this process's own.
    const std::string name = "beside-" + std::to_string(getpid()) + ".wav";
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / name;
    const Bytes image = Wave8k(samples);
    {
        // The inner scope closes the stream, so all bytes are in the file before it is played.
        std::ofstream out(beside, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
    }
    std::string upper = name;
    for (char& c : upper) {
        // std::toupper is undefined for negative values other than EOF, which a plain char may
        // hold; hence the cast to unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const win::BOOL played = win::sndPlaySoundA(upper.c_str(), kSync);
    fs::remove(beside);
    EXPECT_EQ(played, win::TRUE);
    EXPECT_EQ(Output(), samples);
}

struct Failure {
    std::string name;
    std::string file;  // written into the test folder unless empty
    Bytes content;
    std::string device;  // the sink when empty
};

// GoogleTest finds this by the argument's type and names the case with it, instead of dumping the
// bytes of the struct.
void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class SoundServiceFailure : public SoundService, public ::testing::WithParamInterface<Failure> {
  protected:
    // Plays the case's sound; the device only when the case names one.
    win::BOOL PlayCase(win::UINT flags) {
        const Failure& failure = GetParam();
        if (!failure.device.empty()) {
            UseSoundDevice(failure.device);
        }
        // The path is built even when no file is written, which is how MissingFile asks for a file
        // that isn't there.
        const std::string path = (folder.Path() / "alert.wav").string();
        if (!failure.file.empty()) {
            folder.Write("alert.wav", failure.content);
        }
        return win::sndPlaySoundA(path.c_str(), flags);
    }
};

TEST_P(SoundServiceFailure, ReturnsFalseAndPlaysNothingWithNoDefault) {
    EXPECT_EQ(PlayCase(kSync), win::FALSE);
    // The asynchronous call must report the failure as well, so file and device have to be checked
    // before it returns.
    EXPECT_EQ(PlayCase(kAsync), win::FALSE);
    EXPECT_FALSE(ProcessSoundPlayer().IsPlaying());
    EXPECT_TRUE(Headless().Bells().empty());
    EXPECT_TRUE(Output().empty());
}

TEST_P(SoundServiceFailure, RingsTheDefaultBeepWithoutNoDefault) {
    EXPECT_EQ(PlayCase(win::SND_ASYNC), win::TRUE);
    // Exactly one bell is expected. The call returns TRUE although the wave itself didn't play.
    EXPECT_EQ(Headless().Bells(), std::vector<win::UINT>{win::MB_OK});
}

const Bytes kGoodWave = Wave8k(CountingSamples(80));

// BrokenWave drops the last 9 of the image's 124 bytes (12 form header, 24 fmt chunk, 8 data
// header, 80 samples), so the sizes in its headers reach past the end. The last two cases use a
// good wave, so the device is what fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundServiceFailure,
    ::testing::Values(Failure{"MissingFile", "", {}, ""},
                      Failure{"BrokenWave", "alert.wav",
                              Bytes(kGoodWave.begin(), kGoodWave.end() - 9), ""},
                      Failure{"NotAWave", "alert.wav", Bytes(200, 'x'), ""},
                      Failure{"DeviceWithoutCard", "alert.wav", kGoodWave, AlsaDeviceWithoutCard()},
                      Failure{"UnknownDevice", "alert.wav", kGoodWave, "quorvel_no_such_device"}),
    [](const auto& param) { return param.param.name; });

TEST_F(SoundService, ProcessExitsCleanlyWhileASoundPlays) {
    const std::string wave = WriteWave("loop.wav", Wave8k(CountingSamples(800)));
    // The statement runs in a child process. The loop doesn't end by itself, so std::exit runs the
    // static destructors while the sound is still going; a crash there changes the exit status,
    // and 1 means that nothing was playing.
    EXPECT_EXIT(
        {
            win::sndPlaySoundA(wave.c_str(), kAsync | win::SND_LOOP);
            std::exit(ProcessSoundPlayer().IsPlaying() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
