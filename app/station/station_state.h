// What the datagrams leave behind for the rest of the monitor: the station's date and time texts,
// the latest beam currents and the last status lines. The status dialog owns one.
#pragma once

#include <cstdint>

#include "station/beam_channel.h"

namespace quorvel {

constexpr int kShortTextSize = 30;  // date and time texts: up to 29 characters
constexpr int kLineSize = 80;       // a datagram line or status line: up to 79 characters
constexpr int kStatusLineCount = 7;

struct StationState {
    char dateText[kShortTextSize];  // e.g. "Fri 22.Sept.1995"
    char timeText[kShortTextSize];  // "hh:mm:ss", read by the station clock
    BeamCurrents beamCurrent;
    // The seven status lines of the last kind 'T' datagram, kept only to see what changed.
    char lastMessage[kStatusLineCount][kLineSize];

    // Empty texts and zero currents, as at start.
    void Reset();
};

}  // namespace quorvel
