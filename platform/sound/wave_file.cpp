/*
 * Turns the bytes of a wave image into a checked format and a copy of its samples. Parse first
 * checks the outer form and its size, then walks the chunks inside it, passing the format chunk to
 * ParsePcmFormat and remembering where the data lies. The two may come in either order, and chunks
 * with other tags are skipped. The first contradiction ends the parse with nothing, so a WaveFile
 * made here has a usable format and whole frames. The reading helpers do no bounds checks; each
 * caller proves the length first.
 */
#include "sound/wave_file.h"

#include <algorithm>
#include <string_view>

namespace win::sound {

namespace {

constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::uint16_t kFormatTagPcm = 1;

std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      });
}

// Needs at least the 16 bytes of the plain PCM layout; a longer body is accepted and its extra
// bytes ignored. For 16-bit stereo at 44100 frames per second the derived fields must be 4 bytes
// per frame and 176400 bytes per second.
std::optional<WaveFormat> ParsePcmFormat(std::span<const std::uint8_t> body) {
    if (body.size() < kPcmFormatBytes || ReadLe16(body, 0) != kFormatTagPcm) {
        return std::nullopt;
    }
    WaveFormat format;
    format.channels = ReadLe16(body, 2);
    format.framesPerSecond = ReadLe32(body, 4);
    const std::uint32_t bytesPerSecond = ReadLe32(body, 8);
    const std::uint16_t blockAlign = ReadLe16(body, 12);
    format.bitsPerSample = ReadLe16(body, 14);

    const bool channelsOk = format.channels == 1 || format.channels == 2;
    const bool bitsOk = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const bool rateOk = format.framesPerSecond >= WaveFile::kMinFramesPerSecond &&
                        format.framesPerSecond <= WaveFile::kMaxFramesPerSecond;
    if (!channelsOk || !bitsOk || !rateOk) {
        return std::nullopt;
    }
    // The two derived fields must agree with the others: a file that contradicts itself has no
    // single right reading.
    if (blockAlign != format.BytesPerFrame() ||
        bytesPerSecond != std::uint64_t{format.framesPerSecond} * blockAlign) {
        return std::nullopt;
    }
    return format;
}

}  // namespace

WaveFile::WaveFile(const WaveFormat& waveFormat, std::span<const std::uint8_t> sampleBytes)
    : format(waveFormat), samples(sampleBytes.begin(), sampleBytes.end()) {}

std::optional<WaveFile> WaveFile::Parse(std::span<const std::uint8_t> image) {
    constexpr std::size_t kFormHeaderBytes = kChunkHeaderBytes + 4;
    if (image.size() < kFormHeaderBytes || image.size() > kMaxImageBytes ||
        !HasTag(image, 0, "RIFF") || !HasTag(image, 8, "WAVE")) {
        return std::nullopt;
    }
    const std::uint32_t formBytes = ReadLe32(image, 4);
    // The form size counts the "WAVE" tag but not the 8 bytes before it, hence the minimum of 4.
    // The image has at least 12 bytes here, so the subtraction cannot wrap.
    if (formBytes < 4 || formBytes > image.size() - kChunkHeaderBytes) {
        return std::nullopt;
    }
    // Bytes after the declared end of the form are left out of the walk.
    const auto form = image.first(kChunkHeaderBytes + formBytes);

    std::optional<WaveFormat> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = kFormHeaderBytes;
    while (at < form.size()) {
        if (form.size() - at < kChunkHeaderBytes) {
            return std::nullopt;
        }
        const std::size_t bodyAt = at + kChunkHeaderBytes;
        const std::uint32_t bodyBytes = ReadLe32(form, at + 4);
        // Compared with what is left rather than added to bodyAt, so a huge size cannot overflow
        // the sum.
        if (bodyBytes > form.size() - bodyAt) {
            return std::nullopt;
        }
        const auto body = form.subspan(bodyAt, bodyBytes);
        if (HasTag(form, at, "fmt ")) {
            if (format) {
                return std::nullopt;
            }
            format = ParsePcmFormat(body);
            if (!format) {
                return std::nullopt;
            }
        } else if (HasTag(form, at, "data")) {
            if (data) {
                return std::nullopt;
            }
            data = body;
        }
        // Odd-sized chunks are followed by a pad byte; many writers leave it off the last chunk,
        // which the loop's end test accepts.
        at = bodyAt + bodyBytes + (bodyBytes & 1u);
    }
    if (!format || !data) {
        return std::nullopt;
    }
    // Cut only after the loop, since the data chunk may precede the format. With 4-byte frames,
    // 1003 bytes of data keep 1000. The divisor is not zero, as ParsePcmFormat let only 1 or 2
    // channels of 8 or 16 bits through.
    const std::size_t wholeFrameBytes = data->size() - data->size() % format->BytesPerFrame();
    return WaveFile(*format, data->first(wholeFrameBytes));
}

}  // namespace win::sound
