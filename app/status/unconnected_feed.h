// What the status dialog feeds itself with while no control system is connected: the computer's
// clock in place of the station's, fixed demonstration currents that drop to 0 for one second in
// ten, and notices on the panel and in the log that say so.
#pragma once

#include <cstdint>

#include "datagram/status_panel.h"
#include "log/message_log.h"
#include "station/station_state.h"

namespace quorvel {

class UnconnectedFeed {
  public:
    static constexpr BeamCurrents kDemonstrationCurrents = {90, 1600, 60, 1500, 6};
    static constexpr const char* kNotConnected = "Not connected to Varex.";

    UnconnectedFeed(StationState& state, StatusPanel& panel, MessageLog& log);

    // One tick. previousSecond is the station clock's second of the previous tick, which times the
    // notices; localTime is the computer's date and time as "Www Mmm dd hh:mm:ss yyyy".
    void Feed(std::int32_t previousSecond, const char* localTime);

  private:
    void TakeLocalTime(const char* localTime);

    StationState& state;
    StatusPanel& panel;
    MessageLog& log;
};

}  // namespace quorvel
