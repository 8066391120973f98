// The five beam currents the control system reports, in the order every table of the monitor keeps
// them. The beamline number that users pick in the selection dialogs is the channel plus 1.
#pragma once

#include <cstdint>

namespace quorvel {

enum BeamChannel : int {
    kInj1 = 0,
    kInj2 = 1,
    kIP2 = 2,
    kTargetsME = 3,  // named "HE" in plot titles and the statistics
    kNA = 4,
};

constexpr int kBeamChannelCount = 5;

// Latest current per channel, in microamperes as sent.
using BeamCurrents = std::int32_t[kBeamChannelCount];

}  // namespace quorvel
