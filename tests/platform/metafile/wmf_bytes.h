// Hand-made metafile bytes for tests: a header and records written word by word, with sizes
// that can be made wrong on purpose.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace metafile_test {

using Bytes = std::vector<std::uint8_t>;

inline void PutWord(Bytes& bytes, std::uint16_t word) {
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

inline void PutDWord(Bytes& bytes, std::uint32_t value) {
    PutWord(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(bytes, static_cast<std::uint16_t>(value >> 16));
}

class WmfBytes {
  public:
    explicit WmfBytes(std::uint16_t objectCount = 4) : objects(objectCount) {}

    // A record of the given parameter words; its size field is right unless sizeWords is given.
    WmfBytes& Record(std::uint16_t function, std::initializer_list<std::uint16_t> words,
                     std::uint32_t sizeWords = 0) {
        PutDWord(records,
                 sizeWords != 0 ? sizeWords : static_cast<std::uint32_t>(3 + words.size()));
        PutWord(records, function);
        for (const std::uint16_t word : words) {
            PutWord(records, word);
        }
        return *this;
    }

    WmfBytes& Eof() { return Record(0, {}); }

    // The header (stating the true size unless sizeWords is given) followed by the records.
    Bytes Build(std::uint32_t sizeWords = 0) const {
        Bytes bytes;
        PutWord(bytes, 1);
        PutWord(bytes, 9);
        PutWord(bytes, 0x0300);
        PutDWord(bytes,
                 sizeWords != 0 ? sizeWords : static_cast<std::uint32_t>(9 + records.size() / 2));
        PutWord(bytes, objects);
        PutDWord(bytes, 16);
        PutWord(bytes, 0);
        bytes.insert(bytes.end(), records.begin(), records.end());
        return bytes;
    }

  private:
    std::uint16_t objects;
    Bytes records;
};

}  // namespace metafile_test
