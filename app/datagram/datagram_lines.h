// A status datagram split into its lines: at most 25, each at most 79 characters, separated by
// line feeds only (a carriage return stays in its line).
#pragma once

#include <cstddef>

#include "station/station_state.h"

namespace quorvel {

constexpr int kDatagramMaxLines = 25;
constexpr int kDatagramMaxBytes = 1024;

// Copies the characters of source up to the next line feed or the end of the text into line and
// returns how many characters the line has in source. A line longer than the field keeps its first
// 79 characters, but the whole of it is consumed, so the lines after it stay in place.
std::size_t ReadLine(const char* source, char (&line)[kLineSize]);

class DatagramLines {
  public:
    // Splits the zero-terminated text. Lines the datagram lacks are empty.
    explicit DatagramLines(const char* text);

    // Line 0 to 24.
    const char (&Line(int index) const)[kLineSize] { return lines[index]; }

    // 'A', 'T' or 'D' from the first byte; 0 for any other datagram, which is to be ignored.
    char Kind() const;

  private:
    char lines[kDatagramMaxLines][kLineSize];
};

}  // namespace quorvel
