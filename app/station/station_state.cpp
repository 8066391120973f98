/*
 * Resets the state bytewise, so StationState must remain plain data.
 */
#include "station/station_state.h"

#include <cstring>

namespace quorvel {

void StationState::Reset() {
    std::memset(this, 0, sizeof *this);
}

}  // namespace quorvel
