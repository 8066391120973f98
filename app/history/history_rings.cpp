/*
 * Clears the rings bytewise, then puts lastSlot back just behind nextSlot 0.
 */
#include "history/history_rings.h"

#include <cstring>

namespace quorvel {

void HistoryRings::Reset() {
    std::memset(this, 0, sizeof *this);
    for (HistoryRing& each : ring) {
        each.lastSlot = kRingSlots - 1;
    }
}

}  // namespace quorvel
