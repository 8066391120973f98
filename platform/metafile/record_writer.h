// Builds a metafile's bytes record by record, and finishes them with the end-of-file record and
// a header that states the metafile's size, its largest record and its object table's size.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metafile/wmf_format.h"

namespace win::metafile {

// The format's 16-bit value of a coordinate or size, saturated at its ends.
std::uint16_t Clamped16(long long value);

class RecordWriter {
  public:
    RecordWriter();

    // Opens a record; the parameters follow, and End closes it.
    void Begin(std::uint16_t function);
    void Word(std::uint16_t value);
    void Int16(long long value) { Word(Clamped16(value)); }
    void DWord(std::uint32_t value);
    // Bytes padded with a zero to a whole number of words.
    void Bytes(std::span<const std::uint8_t> data);
    void Text(std::string_view text);
    void End();

    // A record of 16-bit values only.
    void Record(std::uint16_t function, std::initializer_list<long long> values);

    std::vector<std::uint8_t> Finish(std::uint16_t type, std::uint16_t objectCount) &&;

  private:
    std::vector<std::uint8_t> bytes;
    std::size_t recordStart = 0;
    std::uint32_t maxRecordWords = kEofWords;
};

}  // namespace win::metafile
