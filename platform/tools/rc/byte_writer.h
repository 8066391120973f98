// Appends little-endian fields to the binary form of a resource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/windows1252.h"

namespace win::rc {

class ByteWriter {
  public:
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void S16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }

    void Append(const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }

    // A Windows-1252 text as UTF-16 units, with or without the terminating zero.
    void Text(const std::string& text, bool terminated = true) {
        for (char c : text) {
            U16(static_cast<char16_t>(text::UnicodeOf1252(static_cast<unsigned char>(c))));
        }
        if (terminated) {
            U16(0);
        }
    }

    // Pads with zeros to the next multiple of alignment.
    void AlignTo(std::size_t alignment) {
        while (bytes.size() % alignment != 0) {
            U8(0);
        }
    }

    std::size_t Size() const { return bytes.size(); }
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

  private:
    std::vector<std::uint8_t> bytes;
};

}  // namespace win::rc
