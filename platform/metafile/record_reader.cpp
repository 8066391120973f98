/*
 * Parses metafile bytes in three stages. ReadHeader checks the header and its stated size,
 * RecordReader then walks the records within that size, and ParameterReader takes one record's
 * values in order. The results are views into the caller's bytes, which must outlive them.
 * RecordReader relies on a header that ReadHeader accepted for the same bytes.
 */
#include "metafile/record_reader.h"

namespace win::metafile {

namespace {

// Does no bounds check: the caller must know that two bytes, or four for DWordAt, are there.
// Values are little-endian.
std::uint16_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t DWordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return WordAt(bytes, at) | (static_cast<std::uint32_t>(WordAt(bytes, at + 2)) << 16);
}

}  // namespace

std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) {
        return std::nullopt;
    }
    Header header;
    header.type = WordAt(bytes, 0);
    const std::uint16_t headerWords = WordAt(bytes, 2);
    const std::uint16_t version = WordAt(bytes, 4);
    header.sizeWords = DWordAt(bytes, 6);
    header.objectCount = WordAt(bytes, 10);
    header.maxRecordWords = DWordAt(bytes, 12);
    const bool known = (header.type == kMemoryMetafile || header.type == kDiskMetafile) &&
                       headerWords == kHeaderWords &&
                       (version == kVersion300 || version == kVersion100);
    // The stated size is compared in words, which avoids doubling a 32-bit number. It must cover
    // the header, or the subtraction in RecordReader's constructor would wrap; bytes beyond it are
    // allowed and ignored.
    if (!known || header.sizeWords < kHeaderWords || header.sizeWords > bytes.size() / 2) {
        return std::nullopt;
    }
    return header;
}

RecordReader::RecordReader(std::span<const std::uint8_t> bytes, const Header& header)
    : records(bytes.subspan(kHeaderBytes,
                            static_cast<std::size_t>(header.sizeWords) * 2 - kHeaderBytes)) {}

RecordReader::Step RecordReader::Next(Record& record) {
    if (offset == records.size()) {
        return Step::End;
    }
    if (records.size() - offset < kRecordHeadBytes) {
        return Step::Malformed;
    }
    const std::uint32_t words = DWordAt(records, offset);
    const std::uint16_t function = WordAt(records, offset + 4);
    // The size counts the record's own head. The lower bound keeps the parameter length from
    // wrapping and makes each record move the offset forward; a size of 0 would otherwise repeat
    // the same record without end.
    if (words < kRecordHeadBytes / 2 || words > (records.size() - offset) / 2) {
        return Step::Malformed;
    }
    // The offset stays put, so further calls report End again. A malformed record likewise stays
    // malformed.
    if (function == function::kEof) {
        return Step::End;
    }
    const std::size_t length = static_cast<std::size_t>(words) * 2;
    record.function = function;
    record.parameters = records.subspan(offset + kRecordHeadBytes, length - kRecordHeadBytes);
    offset += length;
    return Step::Record;
}

std::uint16_t ParameterReader::Word() {
    if (Remaining() < 2) {
        ok = false;
        // Using up the rest makes later reads fail too, even if one odd byte was left. A caller
        // can therefore read all its values and check Ok once at the end.
        offset = bytes.size();
        return 0;
    }
    const std::uint16_t value = WordAt(bytes, offset);
    offset += 2;
    return value;
}

std::uint32_t ParameterReader::DWord() {
    // Two separate statements fix the order of the reads: the low word comes first.
    const std::uint32_t low = Word();
    const std::uint32_t high = Word();
    return low | (high << 16);
}

// For a count of 3 the view has three bytes and the offset moves by 4. If count bytes are not
// there, the view is empty and the reader is marked failed.
std::span<const std::uint8_t> ParameterReader::PaddedBytes(std::size_t count) {
    const std::size_t padded = count + count % 2;
    if (Remaining() < count) {
        ok = false;
        offset = bytes.size();
        return {};
    }
    std::span<const std::uint8_t> data = bytes.subspan(offset, count);
    // The pad of a last, odd text may be missing; nothing follows it to misread.
    offset += std::min(padded, Remaining());
    return data;
}

std::string_view ParameterReader::PaddedText(std::size_t count) {
    const std::span<const std::uint8_t> data = PaddedBytes(count);
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// Takes whatever is left, possibly nothing, and does not mark the reader failed.
std::span<const std::uint8_t> ParameterReader::Rest() {
    std::span<const std::uint8_t> rest = bytes.subspan(offset);
    offset = bytes.size();
    return rest;
}

}  // namespace win::metafile
