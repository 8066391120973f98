// Reads a metafile from outside bytes: the header, then one record after another, and each
// record's parameters, never past the end of what it was given. Whatever does not fit is
// malformed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "metafile/wmf_format.h"

namespace win::metafile {

// The header of a standard metafile whose stated size fits the bytes.
std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes);

struct Record {
    std::uint16_t function = 0;
    std::span<const std::uint8_t> parameters;
};

class RecordReader {
  public:
    enum class Step { Record, End, Malformed };

    // bytes: the whole metafile, header first, as ReadHeader accepted it.
    RecordReader(std::span<const std::uint8_t> bytes, const Header& header);

    // The next record; End at the end-of-file record or where the records end exactly at the
    // metafile's size.
    Step Next(Record& record);

  private:
    std::span<const std::uint8_t> records;
    std::size_t offset = 0;
};

// A record's parameters in order. A read past their end gives 0 and marks the reader failed.
class ParameterReader {
  public:
    explicit ParameterReader(std::span<const std::uint8_t> parameters) : bytes(parameters) {}

    std::uint16_t Word();
    std::int16_t Int16() { return static_cast<std::int16_t>(Word()); }
    std::uint32_t DWord();
    // count bytes, then the pad byte that keeps the next value on a word.
    std::span<const std::uint8_t> PaddedBytes(std::size_t count);
    std::string_view PaddedText(std::size_t count);
    std::span<const std::uint8_t> Rest();
    std::size_t Remaining() const { return bytes.size() - offset; }

    bool Ok() const { return ok; }

  private:
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    bool ok = true;
};

}  // namespace win::metafile
