// Datagrams as the control system sends them, for tests, benchmarks and fuzz seeds.
#pragma once

#include <map>
#include <string>

namespace quorvel::testing {

// A datagram of count lines, numbered from 0; lines not given are empty.
std::string Datagram(const std::map<int, std::string>& lines, int count);

// A full 25-line status page (kind 'A').
std::string StatusPage(const std::string& temperature =
                           "-3\xB0"
                           "C",
                       const std::string& dateLine = "Fri 22.Sept.1995 17:40:52");

// The date, time and seven status lines (kind 'T').
std::string StatusText(const std::string& line3 = "Injektor 2 : tuning",
                       const std::string& line7 = "operator call");

// The date, time and one value per line (kind 'D').
std::string DataDatagram(const std::string& inj2 = "1480");

// The date, time and the five beam currents (kind 'D'), Inj1 at the value given.
std::string CurrentsDatagram(int inj1);

}  // namespace quorvel::testing
