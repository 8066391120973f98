#include "sound/sound_player.h"

namespace win::sound {

// One sound on its way to its device. The writer keeps at most one device buffer ahead of the
// sound's own clock: devices without a clock of their own (ALSA's null and file sinks) would take
// the samples as fast as they come, and a looping sound would then spin. On a real device the
// writes block first and the pacing never waits.
class SoundPlayer::Playback {
  public:
    Playback(std::unique_ptr<PcmDevice> pcm, WaveFile sound, Repeat repetition)
        : device(std::move(pcm)), wave(std::move(sound)), repeat(repetition) {}

    ~Playback() {
        RequestStop();
        if (thread.joinable()) {
            thread.join();
        }
    }

    void Start() {
        thread = std::thread([this] { Run(); });
    }

    void Run() {
        if (!PlayToEnd()) {
            device->Drop();
        }
        // The device is released as soon as the sound ends, not when the next sound comes.
        device.reset();
        finished = true;
    }

    void RequestStop() {
        const std::lock_guard lock(mutex);
        stopRequested = true;
        wake.notify_all();
    }

    bool IsFinished() const { return finished; }

  private:
    using Clock = std::chrono::steady_clock;

    // False when stopped or when the device failed, so that nothing queued goes on playing.
    bool PlayToEnd() {
        start = Clock::now();
        const auto samples = wave.Samples();
        const std::size_t chunkBytes = device->PeriodFrames() * wave.Format().BytesPerFrame();
        do {
            for (std::size_t at = 0; at < samples.size(); at += chunkBytes) {
                const std::uint64_t aheadAllowed = device->BufferFrames();
                const std::uint64_t due =
                    framesWritten > aheadAllowed ? framesWritten - aheadAllowed : 0;
                if (StopRequestedBy(TimeOfFrame(due))) {
                    return false;
                }
                const auto chunk = samples.subspan(at, std::min(chunkBytes, samples.size() - at));
                if (!device->Write(chunk)) {
                    return false;
                }
                framesWritten += chunk.size() / wave.Format().BytesPerFrame();
            }
        } while (repeat == Repeat::UntilStopped && !samples.empty());
        if (StopRequestedBy(TimeOfFrame(framesWritten))) {
            return false;
        }
        device->Drain();
        return true;
    }

    Clock::time_point TimeOfFrame(std::uint64_t frame) const {
        // Whole seconds apart from the rest keeps a sound that loops for days from overflowing.
        const std::uint64_t rate = wave.Format().framesPerSecond;
        const auto seconds = std::chrono::seconds(frame / rate);
        const auto rest = std::chrono::nanoseconds((frame % rate) * 1'000'000'000 / rate);
        return start + std::chrono::duration_cast<Clock::duration>(seconds + rest);
    }

    // Waits until when, or less if a stop comes first; true when a stop was requested.
    bool StopRequestedBy(Clock::time_point when) {
        std::unique_lock lock(mutex);
        return wake.wait_until(lock, when, [this] { return stopRequested; });
    }

    std::unique_ptr<PcmDevice> device;
    const WaveFile wave;
    const Repeat repeat;
    Clock::time_point start;
    std::uint64_t framesWritten = 0;

    std::mutex mutex;
    std::condition_variable wake;
    bool stopRequested = false;
    std::atomic<bool> finished = false;
    std::thread thread;
};

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
    Stop();
}

void SoundPlayer::Play(std::unique_ptr<PcmDevice> device, WaveFile wave, Repeat repeat, Wait wait) {
    Stop();
    current = std::make_unique<Playback>(std::move(device), std::move(wave), repeat);
    if (wait == Wait::UntilPlayed) {
        current->Run();
    } else {
        current->Start();
    }
}

void SoundPlayer::Stop() {
    current.reset();
}

bool SoundPlayer::IsPlaying() const {
    return current && !current->IsFinished();
}

SoundPlayer& ProcessSoundPlayer() {
    static SoundPlayer player;
    return player;
}

}  // namespace win::sound
