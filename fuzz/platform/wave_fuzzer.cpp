// Wave images from outside: whatever the bytes, parsing ends cleanly and what it yields stays
// within them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto wave = win::sound::WaveFile::Parse(std::span(data, size));
    if (!wave) {
        return 0;
    }
    const auto samples = wave->Samples();
    const std::size_t frameBytes = wave->Format().BytesPerFrame();
    if (frameBytes == 0 || samples.size() > size ||
        wave->FrameCount() * frameBytes != samples.size()) {
        __builtin_trap();
    }
    volatile std::uint8_t sink = 0;
    for (const std::uint8_t byte : samples) {
        sink = static_cast<std::uint8_t>(sink ^ byte);
    }
    return 0;
}
