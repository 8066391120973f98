/*
 * Zeroes all counters bytewise, so the struct must stay plain data.
 */
#include "history/availability_counters.h"

#include <cstring>

namespace quorvel {

void AvailabilityCounters::Reset() {
    std::memset(this, 0, sizeof *this);
}

}  // namespace quorvel
