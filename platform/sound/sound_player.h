// Plays one sound at a time on its own thread, so the program's single thread goes on while the
// sound plays. A new sound, a stop or the end of the process cuts the one playing; the thread is
// always joined, never left running into static destruction.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "sound/pcm_device.h"
#include "sound/wave_file.h"

namespace win::sound {

enum class Repeat { Once, UntilStopped };
enum class Wait { UntilPlayed, No };

class SoundPlayer {
  public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Cuts the sound playing, if any, and plays wave on device. With Wait::UntilPlayed it plays on
    // the calling thread and returns when the sound has played.
    void Play(std::unique_ptr<PcmDevice> device, WaveFile wave, Repeat repeat, Wait wait);
    // Cuts the sound playing within about one device period and releases its device.
    void Stop();
    bool IsPlaying() const;

  private:
    class Playback;
    std::unique_ptr<Playback> current;
};

// The process's player, stopped and joined at exit.
SoundPlayer& ProcessSoundPlayer();

}  // namespace win::sound
