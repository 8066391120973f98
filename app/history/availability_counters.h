// Per beamline, how often its beam dropped and how long it was off; and the monitor's uptime.
// Every figure counts history steps, that is seconds of station time.
#pragma once

#include <cstdint>

#include "station/beam_channel.h"

namespace quorvel {

struct AvailabilityCounters {
    std::int32_t previousCurrent[kBeamChannelCount];  // each channel's value at the previous step
    std::int32_t dropoutCount[kBeamChannelCount];     // steps at which a current fell to 0
    std::int32_t zeroSeconds[kBeamChannelCount];      // steps at which a current was 0
    std::int32_t uptimeSeconds;                       // steps since start

    void Reset();
};

}  // namespace quorvel
