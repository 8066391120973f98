// An ALSA playback device opened for one wave format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "sound/wave_file.h"

struct _snd_pcm;

namespace win::sound {

class PcmDevice {
  public:
    // Opens the named ALSA pcm and sets it up for format with about 100 ms of buffer. Fails (null)
    // when the device does not exist, is busy, or cannot take the format. ALSA's own error
    // printing is silenced: failures are reported through the result.
    static std::unique_ptr<PcmDevice> Open(const char* deviceName, const WaveFormat& format);

    ~PcmDevice();
    PcmDevice(const PcmDevice&) = delete;
    PcmDevice& operator=(const PcmDevice&) = delete;

    // Frames the device takes in one period, the natural size of one write; never 0.
    std::size_t PeriodFrames() const { return periodFrames; }
    // Frames the device can hold queued ahead of what it plays.
    std::size_t BufferFrames() const { return bufferFrames; }

    // Writes whole frames, blocking while the device is full. Recovers from an underrun; false
    // when the device has failed for good.
    bool Write(std::span<const std::uint8_t> frames);
    // Waits until what was written has played.
    void Drain();
    // Discards what is queued and stops at once.
    void Drop();

  private:
    PcmDevice(_snd_pcm* handle, std::size_t frameBytes, std::size_t period, std::size_t buffer);

    _snd_pcm* pcm;
    std::size_t bytesPerFrame;
    std::size_t periodFrames;
    std::size_t bufferFrames;
};

}  // namespace win::sound
