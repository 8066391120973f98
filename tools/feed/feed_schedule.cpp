/*
 * Picks each datagram's kind; a pending status change beats the page due every thirtieth call,
 * which is then skipped.
 */
#include "feed_schedule.h"

#include "feed_datagrams.h"

namespace quorvel::feed {

std::string FeedSchedule::Next(StationModel& station) {
    ++sequence;
    if (station.TakeStatusChange()) {
        return StatusText(station, sequence);
    }
    if (sequence % kPageEvery == 0) {
        return StatusPage(station);
    }
    return DataDatagram(station, sequence);
}

}  // namespace quorvel::feed
