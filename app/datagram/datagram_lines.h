// A status datagram split into its lines: at most 25, each at most 79 characters, separated by
// line feeds only (a carriage return stays in its line).
#pragma once

#include <cstddef>
#include <cstdint>

#include "station/station_state.h"

namespace quorvel {

constexpr int kDatagramMaxLines = 25;
constexpr int kDatagramMaxBytes = 1024;

// Copies the characters of source up to the next line feed or the end of the text into line and
// returns how many characters the line has in source. A line longer than the field keeps its first
// 79 characters, but the whole of it is consumed, so the lines after it stay in place.
std::size_t ReadLine(const char* source, char (&line)[kLineSize]);

// A line is found and copied out when it is first asked for: a parse reads a dozen of a page's
// 25 lines, and the rest cost nothing. The text must outlive the object.
class DatagramLines {
  public:
    // The zero-terminated text, split at its line feeds. Lines the datagram lacks are empty.
    explicit DatagramLines(const char* datagram) : text(datagram) {}

    // Line 0 to 24.
    const char (&Line(int index) const)[kLineSize];

    // 'A', 'T' or 'D' from the first byte; 0 for any other datagram, which is to be ignored.
    char Kind() const;

  private:
    // Finds where the lines up to index begin and how long they are.
    void FindLinesUpTo(int index) const;

    static constexpr std::size_t kUnknown = ~std::size_t{0};

    const char* text;
    mutable std::size_t total = kUnknown;  // the text's length, once needed
    mutable std::size_t scanAt = 0;        // where the search for line feeds goes on
    mutable std::size_t lineStart = 0;     // where line `found` begins
    mutable int found = 0;                 // lines 0 to found - 1 are found
    mutable const char* start[kDatagramMaxLines];
    mutable std::size_t length[kDatagramMaxLines];
    mutable std::uint32_t copied = 0;  // bit n: line n is in lines[n]
    mutable char lines[kDatagramMaxLines][kLineSize];
};

}  // namespace quorvel
