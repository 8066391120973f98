// Reads little-endian fields from untrusted bytes. A read past the end fails the reader for good
// and yields zeros, so a parser can read a whole structure and check once at the end instead of
// after every field; nothing is ever read outside the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace win::resource {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : data(bytes) {}

    bool Ok() const { return !failed; }
    std::size_t Offset() const { return offset; }
    std::size_t Remaining() const { return failed ? 0 : data.size() - offset; }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Read(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Read(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t S32() { return static_cast<std::int32_t>(U32()); }

    // The next count bytes, or an empty span (and a failed reader) when fewer remain.
    std::span<const std::uint8_t> Bytes(std::size_t count) {
        if (!Have(count)) {
            return {};
        }
        std::span<const std::uint8_t> result = data.subspan(offset, count);
        offset += count;
        return result;
    }

    void Skip(std::size_t count) { Bytes(count); }

    // Moves to the next multiple of alignment counted from the first byte, as structures of the
    // resource formats are laid out.
    void AlignTo(std::size_t alignment) {
        const std::size_t misfit = offset % alignment;
        if (misfit != 0) {
            Skip(alignment - misfit);
        }
    }

    // Fails the reader: for a value that is well-formed bytes but not a valid field.
    void Fail() { failed = true; }

  private:
    bool Have(std::size_t count) {
        if (failed || count > data.size() - offset) {
            failed = true;
            return false;
        }
        return true;
    }

    std::uint64_t Read(std::size_t width) {
        if (!Have(width)) {
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= static_cast<std::uint64_t>(data[offset + i]) << (8 * i);
        }
        offset += width;
        return value;
    }

    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
    bool failed = false;
};

}  // namespace win::resource
