/*
 * Gives tests the names of ALSA devices that write to a file or fail to open, and sets the
 * variable that selects the sound device. Both name functions configure ALSA first, so a test has
 * to ask for a name before anything in the process makes ALSA read its configuration.
 */
#include "alsa_test_device.h"

#include <cstdlib>

#include "temp_folder.h"

namespace quorvel::testing {

namespace {

// Points HOME at a folder whose .asoundrc defines the test devices, before ALSA first reads it.
void ConfigureOnce() {
    // Static, because HOME goes on pointing at this folder after the call returns.
    static const TempFolder home;
    static const bool configured = [] {
        const std::string sink = R"(
            @args [ FILE ]
            @args.FILE { type string }
            type file
            slave.pcm "null"
            file $FILE
        )";
        const std::string config = "pcm.quorvel_raw_sink {" + sink + "format \"raw\" }\n" +
                                   "pcm.quorvel_wav_sink {" + sink + "format \"wav\" }\n" +
                                   "pcm.quorvel_no_card { type hw card 99 }\n";
        home.Write(".asoundrc", Bytes(config.begin(), config.end()));
        return setenv("HOME", home.Path().c_str(), 1) == 0;
    }();
    if (!configured) {
        std::abort();
    }
}

}  // namespace

std::string AlsaFileDevice(const std::filesystem::path& output, SinkFormat format) {
    ConfigureOnce();
    const char* sink = format == SinkFormat::Raw ? "quorvel_raw_sink" : "quorvel_wav_sink";
    // A raw sink with output /tmp/a gives quorvel_raw_sink:FILE="/tmp/a".
    return std::string(sink) + ":FILE=\"" + output.string() + "\"";
}

std::string AlsaDeviceWithoutCard() {
    ConfigureOnce();
    return "quorvel_no_card";
}

void UseSoundDevice(const std::string& device) {
    if (device.empty()) {
        unsetenv("QUORVEL_SOUND_DEVICE");
    } else {
        setenv("QUORVEL_SOUND_DEVICE", device.c_str(), 1);
    }
}

}  // namespace quorvel::testing
