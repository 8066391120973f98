// A RIFF wave image of PCM samples: the format the sound service can hand to a device, and the
// samples themselves. Everything is checked against the image's own length, so a short, damaged or
// hostile file is refused instead of read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace win::sound {

struct WaveFormat {
    std::uint16_t channels = 0;  // 1 or 2
    std::uint32_t framesPerSecond = 0;
    std::uint16_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)

    std::size_t BytesPerFrame() const { return std::size_t{channels} * bitsPerSample / 8; }
    bool operator==(const WaveFormat&) const = default;
};

class WaveFile {
  public:
    // Larger images are refused: an alert sound is short, and a size field from a damaged file
    // must not make us allocate gigabytes.
    static constexpr std::size_t kMaxImageBytes = 64u << 20;

    static constexpr std::uint32_t kMinFramesPerSecond = 1000;
    static constexpr std::uint32_t kMaxFramesPerSecond = 192000;

    // Parses a whole wave image. Fails on anything but a well-formed RIFF/WAVE form with one PCM
    // `fmt ` chunk and one `data` chunk.
    static std::optional<WaveFile> Parse(std::span<const std::uint8_t> image);

    const WaveFormat& Format() const { return format; }
    // Whole frames only: a trailing partial frame in the data chunk is dropped.
    std::span<const std::uint8_t> Samples() const { return samples; }
    std::size_t FrameCount() const { return samples.size() / format.BytesPerFrame(); }

  private:
    WaveFile(const WaveFormat& waveFormat, std::span<const std::uint8_t> sampleBytes);

    WaveFormat format;
    std::vector<std::uint8_t> samples;
};

}  // namespace win::sound
