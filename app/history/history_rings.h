// The history of the five beam currents at four resolutions, each a ring of 360 samples.
#pragma once

#include <cstdint>

#include "station/beam_channel.h"

namespace quorvel {

// Index of a ring, and the span code of a plot window.
enum HistorySpan : int {
    kSpanSixMinutes = 0,   // a sample per second
    kSpanOneHour = 1,      // mean of 10 seconds
    kSpanTwelveHours = 2,  // mean of 120 seconds
    kSpanThreeDays = 3,    // mean of 720 seconds
};

constexpr int kHistorySpanCount = 4;
constexpr int kRingSlots = 360;

// Seconds per sample of each span; the longest is the length of a full cycle of steps.
constexpr std::int32_t kSecondsPerSample[kHistorySpanCount] = {1, 10, 120, 720};
constexpr std::int32_t kCycleLength = kSecondsPerSample[kSpanThreeDays];

struct HistoryRing {
    // Per channel, its samples in one contiguous row.
    std::int32_t samples[kBeamChannelCount][kRingSlots];
    // In time order the ring runs from nextSlot (oldest) around to lastSlot (newest); between steps
    // lastSlot is the slot before nextSlot.
    std::int32_t nextSlot;
    std::int32_t lastSlot;
};

struct HistoryRings {
    HistoryRing ring[kHistorySpanCount];
    // Running sums of the one-second values since each longer ring's previous sample. They are
    // 64 bits wide: 720 currents near the 32-bit limit would overflow a 32-bit sum, and the means
    // taken from them always fit in 32 bits.
    std::int64_t sum10s[kBeamChannelCount];
    std::int64_t sum120s[kBeamChannelCount];
    std::int64_t sum720s[kBeamChannelCount];
    // Steps taken in the present cycle: 1 to 720 during a step, 0 after the 720th.
    std::int32_t cycleSeconds;

    // All samples and sums 0, every ring empty (next slot 0, last slot 359), a new cycle.
    void Reset();
};

}  // namespace quorvel
