// A label of the plot put together from texts and whole numbers ("%d"), cut to its room. The
// plot draws nine such labels on every paint and a catch-up paints tens of thousands of times:
// snprintf's formatting machinery would be the dearest part of drawing them.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace quorvel {

template <std::size_t kRoom>
class LabelText {
  public:
    LabelText& Add(const char* text) {
        const std::size_t length = std::min(std::strlen(text), kRoom - 1 - used);
        std::memcpy(characters + used, text, length);
        used += length;
        characters[used] = '\0';
        return *this;
    }
    LabelText& Add(int number) {
        const auto [end, failure] =
            std::to_chars(characters + used, characters + kRoom - 1, number);
        if (failure == std::errc()) {
            used = static_cast<std::size_t>(end - characters);
        }
        characters[used] = '\0';
        return *this;
    }
    const char* Text() const { return characters; }

  private:
    char characters[kRoom] = {};
    std::size_t used = 0;
};

}  // namespace quorvel
