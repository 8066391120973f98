#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "files/file_name_lookup.h"
#include "files/whole_file.h"
#include "sound/pcm_device.h"
#include "sound/sound_player.h"
#include "sound/wave_file.h"
#include "win/mmsystem.h"
#include "win/user.h"

namespace win {

namespace {

constexpr std::size_t kRiffHeaderBytes = 8;

const char* SoundDeviceName() {
    const char* configured = std::getenv("QUORVEL_SOUND_DEVICE");
    return configured != nullptr && *configured != '\0' ? configured : "default";
}

// A wave image in memory carries its length only in its RIFF header, so that header is all that
// is read before the length is known.
std::optional<sound::WaveFile> LoadFromMemory(const void* image) {
    std::uint8_t header[kRiffHeaderBytes];
    std::memcpy(header, image, sizeof header);
    if (std::memcmp(header, "RIFF", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t formBytes = static_cast<std::uint32_t>(header[4]) |
                                    (static_cast<std::uint32_t>(header[5]) << 8) |
                                    (static_cast<std::uint32_t>(header[6]) << 16) |
                                    (static_cast<std::uint32_t>(header[7]) << 24);
    const std::size_t imageBytes = kRiffHeaderBytes + std::size_t{formBytes};
    if (imageBytes > sound::WaveFile::kMaxImageBytes) {
        return std::nullopt;
    }
    return sound::WaveFile::Parse({static_cast<const std::uint8_t*>(image), imageBytes});
}

std::optional<sound::WaveFile> LoadFromFile(LPCSTR name) {
    const auto file = files::FindFile(name, files::DefaultSearchFolders());
    if (!file) {
        return std::nullopt;
    }
    const auto bytes = files::ReadWholeFile(*file, sound::WaveFile::kMaxImageBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return sound::WaveFile::Parse(*bytes);
}

// The original platform plays the system's default sound in place of one it cannot play; the
// display's bell stands in for it.
BOOL PlayDefaultSound(UINT flags) {
    if ((flags & SND_NODEFAULT) != 0) {
        return FALSE;
    }
    return MessageBeep(MB_OK);
}

}  // namespace

BOOL sndPlaySoundA(LPCSTR name, UINT flags) {
    sound::SoundPlayer& player = sound::ProcessSoundPlayer();
    if (name == nullptr) {
        player.Stop();
        return TRUE;
    }
    if ((flags & SND_NOSTOP) != 0 && player.IsPlaying()) {
        return FALSE;
    }
    const bool async = (flags & SND_ASYNC) != 0;
    const bool loop = (flags & SND_LOOP) != 0;
    if (loop && !async) {
        // A sound looping on the caller's thread would never give it back.
        return FALSE;
    }
    // Cut the sound playing first: it may hold the very device the new one needs.
    player.Stop();
    auto wave = (flags & SND_MEMORY) != 0 ? LoadFromMemory(name) : LoadFromFile(name);
    if (!wave) {
        return PlayDefaultSound(flags);
    }
    auto device = sound::PcmDevice::Open(SoundDeviceName(), wave->Format());
    if (!device) {
        return PlayDefaultSound(flags);
    }
    player.Play(std::move(device), std::move(*wave),
                loop ? sound::Repeat::UntilStopped : sound::Repeat::Once,
                async ? sound::Wait::No : sound::Wait::UntilPlayed);
    return TRUE;
}

}  // namespace win
