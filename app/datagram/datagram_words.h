// Words of a datagram line and the numbers they carry. A word is a run of characters other than
// white space (space, tab, line feed, vertical tab, form feed, carriage return). Words are kept in
// fixed fields: value words (currents, temperature, power) up to 11 characters, all others up to
// 19; a longer word keeps its first characters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "station/fixed_text.h"

namespace quorvel {

constexpr int kValueWordSize = 12;
constexpr int kWordSize = 20;

// Reads the words of a line from its start, one after the other.
class WordReader {
  public:
    explicit WordReader(const char* line) : rest(line) {}

    // Copies the next word into word (an empty text when the line has no more words) and returns
    // how many characters word holds.
    template <std::size_t Size>
    std::size_t Read(char (&word)[Size]) {
        const std::size_t length = NextWord();
        CopyChars(word, rest - length, length);
        return length < Size - 1 ? length : Size - 1;
    }

    // Passes over the next count words.
    void Skip(int count = 1) {
        for (int i = 0; i < count; ++i) {
            NextWord();
        }
    }

  private:
    // Moves past the next word and returns its length.
    std::size_t NextWord();

    const char* rest;
};

// Converts the number a value word begins with (optional white space, an optional sign, decimal
// digits up to the first other character: "12.5" is 12, "1500uA" is 1500) into stored, held to the
// range of a signed 32-bit value. A word that does not begin with a number leaves stored alone;
// the result says whether it did.
bool ConvertValueWord(const char* word, std::int32_t& stored);

}  // namespace quorvel
