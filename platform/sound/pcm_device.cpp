#include "sound/pcm_device.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <mutex>

namespace win::sound {

namespace {

constexpr unsigned int kLatencyMicroseconds = 100000;
// Underruns are recovered from; a device that keeps failing right after recovery is given up.
constexpr int kMaxConsecutiveFailures = 3;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
}

snd_pcm_format_t AlsaFormat(const WaveFormat& format) {
    return format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
}

}  // namespace

std::unique_ptr<PcmDevice> PcmDevice::Open(const char* deviceName, const WaveFormat& format) {
    SilenceAlsaErrors();
    snd_pcm_t* pcm = nullptr;
    // A blocking open of a device that another program holds waits until it lets go, for ever if
    // need be: the device is opened without waiting (a busy one fails, and the sound becomes the
    // beep), and then written to as a blocking one.
    if (snd_pcm_open(&pcm, deviceName, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return nullptr;
    }
    if (snd_pcm_nonblock(pcm, 0) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_uframes_t period = 0;
    if (snd_pcm_set_params(pcm, AlsaFormat(format), SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                           format.framesPerSecond, 1, kLatencyMicroseconds) < 0 ||
        snd_pcm_get_params(pcm, &buffer, &period) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::unique_ptr<PcmDevice>(
        new PcmDevice(pcm, format.BytesPerFrame(), std::max<std::size_t>(period, 1), buffer));
}

PcmDevice::PcmDevice(snd_pcm_t* handle, std::size_t frameBytes, std::size_t period,
                     std::size_t buffer)
    : pcm(handle), bytesPerFrame(frameBytes), periodFrames(period), bufferFrames(buffer) {}

PcmDevice::~PcmDevice() {
    snd_pcm_close(pcm);
}

bool PcmDevice::Write(std::span<const std::uint8_t> frames) {
    const std::uint8_t* next = frames.data();
    auto left = static_cast<snd_pcm_uframes_t>(frames.size() / bytesPerFrame);
    int failures = 0;
    while (left > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
        if (written < 0) {
            if (++failures > kMaxConsecutiveFailures ||
                snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
                return false;
            }
            continue;
        }
        failures = 0;
        const auto done = static_cast<snd_pcm_uframes_t>(written);
        next += done * bytesPerFrame;
        left -= done;
    }
    return true;
}

void PcmDevice::Drain() {
    snd_pcm_drain(pcm);
}

void PcmDevice::Drop() {
    snd_pcm_drop(pcm);
}

}  // namespace win::sound
