/*
 * Feeds wave images built in memory to WaveFile::Parse and checks which are refused and what the
 * accepted ones yield. Two parameterised suites hold the cases: the malformed ones each spoil an
 * otherwise good image, and the valid ones carry the format and samples expected back. Further
 * tests cut an image at every length and measure the alert sound from the source tree.
 */
#include "sound/wave_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_folder.h"
#include "wave_builder.h"

namespace {

using win::sound::WaveFile;
using win::sound::WaveFormat;
using namespace win::sound::testing;
using quorvel::testing::ReadBytes;

Bytes Prefix(Bytes bytes, std::size_t length) {
    // Meant for lengths within the input; a greater one would append zeros instead of cutting.
    bytes.resize(length);
    return bytes;
}

Bytes WithoutLastByte(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

// A chunk whose odd body is not followed by its pad byte.
Bytes UnpaddedChunk(std::string_view id, const Bytes& body) {
    return WithoutLastByte(Chunk(id, body));
}

Bytes ReplaceAt(Bytes bytes, std::size_t at, std::string_view with) {
    // Overwrites without changing the length, so the size fields stay right unless they are the
    // bytes replaced. The text must fit between at and the end.
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

Bytes FmtBodyWithByteAt(std::size_t at, std::uint8_t value) {
    Bytes body = FmtBody({});
    // Offsets in the 16-byte body: 0 format tag, 2 channels, 4 frames per second, 8 bytes per
    // second, 12 block align, 14 bits per sample. Setting byte 12 to 4 contradicts the 2 that mono
    // 16-bit needs.
    body[at] = value;
    return body;
}

// These three are used by the case lists below and rely on standing in this order, as kData is
// built from kSamples.
const Bytes kSamples = CountingSamples(40);
const Bytes kFmt = Chunk("fmt ", FmtBody({}));
const Bytes kData = Chunk("data", kSamples);

struct MalformedCase {
    std::string name;
    Bytes image;
};

void PrintTo(const MalformedCase& malformed, std::ostream* out) {
    *out << malformed.name;
}

class MalformedWave : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedWave, IsRefused) {
    EXPECT_FALSE(WaveFile::Parse(GetParam().image).has_value());
}

// Some cases depend on exact sizes. A data size of 41 is one more than the 40 bytes present. The
// three bytes LIS can't hold an 8-byte chunk header. A fmt body of 14 bytes ends before the bits
// per sample. FormSizeTooSmall writes four zero bytes through a string of explicit length, since a
// literal would end at its first zero; a size of 0 doesn't even cover the WAVE tag.
INSTANTIATE_TEST_SUITE_P(
    WaveFile, MalformedWave,
    ::testing::Values(
        MalformedCase{"Empty", {}},
        MalformedCase{"TruncatedHeader", Prefix(PcmWave({}, kSamples), 10)},
        MalformedCase{"WrongRiffMagic", ReplaceAt(PcmWave({}, kSamples), 0, "RIFX")},
        MalformedCase{"WrongFormType", ReplaceAt(PcmWave({}, kSamples), 8, "AVI ")},
        MalformedCase{"FormSizePastTheEnd", WithoutLastByte(PcmWave({}, kSamples))},
        MalformedCase{"FormSizeTooSmall",
                      ReplaceAt(PcmWave({}, kSamples), 4, std::string(4, '\0'))},
        MalformedCase{"ChunkSizePastTheEnd", Riff({kFmt, Chunk("data", kSamples, 41)})},
        MalformedCase{"HugeChunkSize", Riff({kFmt, Chunk("data", kSamples, 0xFFFFFFFF)})},
        MalformedCase{"TruncatedChunkHeader", Riff({kFmt, kData, Bytes{'L', 'I', 'S'}})},
        MalformedCase{"FloatFormat", Riff({Chunk("fmt ", FmtBody({.formatTag = 3})), kData})},
        MalformedCase{"ExtensibleFormat",
                      Riff({Chunk("fmt ", FmtBody({.formatTag = 0xFFFE})), kData})},
        MalformedCase{"ZeroChannels", Riff({Chunk("fmt ", FmtBody({.channels = 0})), kData})},
        MalformedCase{"ThreeChannels", Riff({Chunk("fmt ", FmtBody({.channels = 3})), kData})},
        MalformedCase{"TwentyFourBits",
                      Riff({Chunk("fmt ", FmtBody({.bitsPerSample = 24})), kData})},
        MalformedCase{"ZeroBits", Riff({Chunk("fmt ", FmtBody({.bitsPerSample = 0})), kData})},
        MalformedCase{"ZeroRate", Riff({Chunk("fmt ", FmtBody({.framesPerSecond = 0})), kData})},
        MalformedCase{"AbsurdRate",
                      Riff({Chunk("fmt ", FmtBody({.framesPerSecond = 1000000})), kData})},
        MalformedCase{"BlockAlignDisagrees",
                      Riff({Chunk("fmt ", FmtBodyWithByteAt(12, 4)), kData})},
        MalformedCase{"ByteRateDisagrees", Riff({Chunk("fmt ", FmtBodyWithByteAt(8, 1)), kData})},
        MalformedCase{"ShortFmt", Riff({Chunk("fmt ", Prefix(FmtBody({}), 14)), kData})},
        MalformedCase{"MissingData", Riff({kFmt, Chunk("LIST", Bytes(6, 'x'))})},
        MalformedCase{"MissingFmt", Riff({kData})},
        MalformedCase{"TwoFmtChunks", Riff({kFmt, kFmt, kData})},
        MalformedCase{"TwoDataChunks", Riff({kFmt, kData, kData})},
        // Without its pad byte, the odd chunk puts every later chunk one byte off.
        MalformedCase{"OddChunkWithoutPad",
                      Riff({UnpaddedChunk("LIST", Bytes(5, 'x')), kFmt, kData})}),
    [](const auto& param) { return param.param.name; });

struct ValidCase {
    std::string name;
    Bytes image;
    WaveFormat format;
    // What Samples() must return, which can be less than the data chunk holds.
    Bytes samples;
};

void PrintTo(const ValidCase& valid, std::ostream* out) {
    *out << valid.name;
}

class ValidWave : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidWave, GivesItsFormatAndSamples) {
    const auto wave = WaveFile::Parse(GetParam().image);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->Format(), GetParam().format);
    const auto samples = wave->Samples();
    EXPECT_EQ(Bytes(samples.begin(), samples.end()), GetParam().samples);
    // Frames, not bytes: 40 bytes are 20 frames in mono 16-bit and 10 in stereo 16-bit.
    EXPECT_EQ(wave->FrameCount(), GetParam().samples.size() / GetParam().format.BytesPerFrame());
}

// The same values as the defaults of FmtFields, so it is the format expected from PcmWave({},
// ...).
const WaveFormat kMono16{1, 22050, 16};

Bytes FmtBodyWithExtension() {
    Bytes body = FmtBody({});
    // Adds an extension size of zero, which makes the body 18 bytes long instead of 16.
    AppendLe(body, 0, 2);
    return body;
}

// Marks the edges of what is accepted. Five data bytes at two bytes a frame keep four, and the odd
// one is dropped. A missing pad byte is allowed only where no chunk follows: after three 8-bit
// samples at the end of the form it does no harm, while before another chunk it is refused above.
// Data may come before fmt, so the samples can't be judged until both have been seen.
INSTANTIATE_TEST_SUITE_P(
    WaveFile, ValidWave,
    ::testing::Values(
        ValidCase{"Mono16", PcmWave({}, kSamples), kMono16, kSamples},
        ValidCase{"Stereo8",
                  PcmWave({.channels = 2, .framesPerSecond = 8000, .bitsPerSample = 8}, kSamples),
                  {2, 8000, 8},
                  kSamples},
        ValidCase{"Stereo16At48k",
                  PcmWave({.channels = 2, .framesPerSecond = 48000, .bitsPerSample = 16}, kSamples),
                  {2, 48000, 16},
                  kSamples},
        ValidCase{"UnknownChunksSkippedWithTheirPadding",
                  Riff({Chunk("LIST", Bytes(5, 'x')), kFmt, Chunk("fact", Bytes(3, 'y')), kData}),
                  kMono16, kSamples},
        ValidCase{"DataBeforeFmt", Riff({kData, kFmt}), kMono16, kSamples},
        ValidCase{"FmtWithExtensionSize", Riff({Chunk("fmt ", FmtBodyWithExtension()), kData}),
                  kMono16, kSamples},
        ValidCase{"OddLastChunkWithoutPad",
                  Riff({Chunk("fmt ", FmtBody({.bitsPerSample = 8})),
                        UnpaddedChunk("data", Bytes{1, 2, 3})}),
                  {1, 22050, 8},
                  Bytes{1, 2, 3}},
        ValidCase{"PartialLastFrameDropped", PcmWave({}, Bytes{1, 2, 3, 4, 5}), kMono16,
                  Bytes{1, 2, 3, 4}},
        ValidCase{"EmptyData", PcmWave({}, {}), kMono16, {}}),
    [](const auto& param) { return param.param.name; });

TEST(WaveFile, EveryTruncationIsRefusedAndBytesAfterTheFormAreIgnored) {
    const Bytes image = Riff({Chunk("LIST", Bytes(5, 'x')), kFmt, kData});
    // The image has 98 bytes (12 form header, 14 LIST with its pad, 24 fmt, 48 data), so lengths 0
    // to 97 are tried; each is shorter than the form's size field claims.
    for (std::size_t length = 0; length < image.size(); ++length) {
        EXPECT_FALSE(WaveFile::Parse(std::span(image).first(length)).has_value()) << length;
    }
    Bytes followed = image;
    // The form's size field still ends before these four bytes, so they aren't taken for another
    // chunk.
    followed.insert(followed.end(), {'j', 'u', 'n', 'k'});
    const auto wave = WaveFile::Parse(followed);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->Samples().size(), kSamples.size());
}

std::filesystem::path AlertSoundFile() { return quorvel::testing::SourceFile("resources/quorvel.wav"); }

std::int16_t SampleAt(std::span<const std::uint8_t> samples, std::size_t frame) {
    // Low byte first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF becomes -1 through the cast to 16
    // bits. Two bytes a frame is right for mono 16-bit only, and frame must be below the frame
    // count.
    return static_cast<std::int16_t>(samples[2 * frame] | (samples[2 * frame + 1] << 8));
}

TEST(AlertSound, IsAShortMonoWaveThatStartsAndEndsInSilenceWithoutClipping) {
    const auto wave = WaveFile::Parse(ReadBytes(AlertSoundFile()));
    ASSERT_TRUE(wave.has_value()) << AlertSoundFile();
    EXPECT_EQ(wave->Format(), kMono16);
    const double seconds = static_cast<double>(wave->FrameCount()) / 22050;
    // At 22050 frames a second the bounds are 6615 and 13230 frames.
    EXPECT_GE(seconds, 0.3);
    EXPECT_LE(seconds, 0.6);

    const auto samples = wave->Samples();
    constexpr int kNearSilence = 328;  // 1 % of full scale
    EXPECT_LT(std::abs(SampleAt(samples, 0)), kNearSilence);
    EXPECT_LT(std::abs(SampleAt(samples, wave->FrameCount() - 1)), kNearSilence);
    int peak = 0;
    for (std::size_t frame = 0; frame < wave->FrameCount(); ++frame) {
        // Taken as int because the lowest sample, -32768, has no positive counterpart in 16 bits.
        peak = std::max(peak, std::abs(int{SampleAt(samples, frame)}));
    }
    // In whole numbers the peak must lie above 8191 and below 29490, so that the alert is neither
    // faint nor near full scale.
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767 * 9 / 10);
}

}  // namespace
