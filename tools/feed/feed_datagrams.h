// The three datagrams the control system sends, in its wire format: text lines separated by line
// feeds, Windows-1252, the kind letter first.
#pragma once

#include <string>

#include "station_model.h"

namespace quorvel::feed {

// "Fri 22.Sept.1995" and "17:40:52", as the panel shows them.
std::string DateText(const StationDate& date);
std::string TimeText(int secondOfDay);

// A full 25-line status page (kind 'A').
std::string StatusPage(const StationModel& station);
// The date, the time and the seven status lines (kind 'T'); sequence numbers the header.
std::string StatusText(const StationModel& station, int sequence);
// The date, the time and one measured value per line (kind 'D').
std::string DataDatagram(const StationModel& station, int sequence);

}  // namespace quorvel::feed
