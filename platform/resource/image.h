// A decoded picture: 32-bit ARGB pixels (alpha in the top byte), rows from top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace win::resource {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row after row

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

constexpr std::uint32_t kOpaque = 0xFF000000;

constexpr std::uint32_t Argb(std::uint32_t alpha, std::uint32_t red, std::uint32_t green,
                             std::uint32_t blue) {
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace win::resource
