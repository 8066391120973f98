/*
 * Assembles a metafile in one growing byte vector. Space for the header is set aside first; each
 * record is opened by Begin, filled by the field writers and closed by End, which goes back to
 * fill in its size. Records cannot be nested, because only one start position is kept. Finish adds
 * the end-of-file record and then fills in the header.
 */
#include "metafile/record_writer.h"

#include <algorithm>

namespace win::metafile {

namespace {

// Overwrites bytes that already exist and does not grow the vector, unlike RecordWriter::Word.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutDWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    PutWord(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

// Out-of-range values stick to the nearest limit instead of wrapping: 40000 becomes 32767, where a
// plain cast would give -25536.
std::uint16_t Clamped16(long long value) {
    return static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::clamp(value, -32768LL, 32767LL)));
}

RecordWriter::RecordWriter() : bytes(kHeaderBytes, 0) {}

void RecordWriter::Begin(std::uint16_t function) {
    recordStart = bytes.size();
    // The size field stays zero until End knows the record's length.
    bytes.resize(bytes.size() + kRecordHeadBytes);
    PutWord(bytes, recordStart + 4, function);
}

void RecordWriter::Word(std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void RecordWriter::DWord(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFF));
    Word(static_cast<std::uint16_t>(value >> 16));
}

void RecordWriter::Bytes(std::span<const std::uint8_t> data) {
    bytes.insert(bytes.end(), data.begin(), data.end());
    // Record sizes are counted in words, so odd data gets a zero byte; without it End would round
    // the size down and the next record would start misaligned.
    if (data.size() % 2 != 0) {
        bytes.push_back(0);
    }
}

void RecordWriter::Text(std::string_view text) {
    Bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void RecordWriter::End() {
    // The length includes the head: a LineTo record has 6 bytes of head and 4 of parameters, 10 /
    // 2 = 5 words.
    const auto words = static_cast<std::uint32_t>((bytes.size() - recordStart) / 2);
    PutDWord(bytes, recordStart, words);
    maxRecordWords = std::max(maxRecordWords, words);
}

void RecordWriter::Record(std::uint16_t function, std::initializer_list<long long> values) {
    Begin(function);
    for (const long long value : values) {
        Int16(value);
    }
    End();
}

std::vector<std::uint8_t> RecordWriter::Finish(std::uint16_t type, std::uint16_t objectCount) && {
    // The closing record must be appended before the header is filled in, because the total size
    // below counts it.
    Begin(function::kEof);
    End();
    PutWord(bytes, 0, type);
    PutWord(bytes, 2, kHeaderWords);
    PutWord(bytes, 4, kVersion300);
    // The total is in words and includes the header, which is what ReadHeader checks against the
    // bytes it gets.
    PutDWord(bytes, 6, static_cast<std::uint32_t>(bytes.size() / 2));
    PutWord(bytes, 10, objectCount);
    PutDWord(bytes, 12, maxRecordWords);
    PutWord(bytes, 16, 0);
    return std::move(bytes);
}

}  // namespace win::metafile
