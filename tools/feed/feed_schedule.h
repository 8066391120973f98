// What the simulated control system sends each time: normally the measured values, the status
// lines when they changed, and now and then the full page.
#pragma once

#include <string>

#include "station_model.h"

namespace quorvel::feed {

class FeedSchedule {
  public:
    static constexpr int kPageEvery = 30;  // datagrams

    // The datagram to send now, from the station as it stands.
    std::string Next(StationModel& station);

  private:
    int sequence = 0;
};

}  // namespace quorvel::feed
