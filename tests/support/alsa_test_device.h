// A real ALSA device for tests: ALSA's file plug-in in front of its null sink writes what reaches
// the device to a file of the test's choosing. ALSA reads its configuration once per process, so
// one configuration, made on first use, serves a whole test program.
#pragma once

#include <filesystem>
#include <string>

namespace quorvel::testing {

enum class SinkFormat { Raw, Wav };

// The device name that writes the samples played on it to output.
std::string AlsaFileDevice(const std::filesystem::path& output,
                           SinkFormat format = SinkFormat::Raw);

// A device that is configured but never opens.
std::string AlsaDeviceWithoutCard();

// Makes the sound service play on device (QUORVEL_SOUND_DEVICE); an empty name restores the
// default.
void UseSoundDevice(const std::string& device);

}  // namespace quorvel::testing
