/*
 * Decodes a PNG held in memory through libpng's simplified API, in two stages. The first reads the
 * header, so the size can be refused before memory is set aside for the pixels; the second fills
 * an RGBA buffer that is then repacked as ARGB.
 */
#include "resource/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace win::resource {

namespace {

constexpr png_uint_32 kLargestIcon = 256;

}  // namespace

bool IsPng(std::span<const BYTE> bytes) {
    static constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= std::size(kSignature) &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::optional<Image> DecodePng(std::span<const BYTE> bytes) {
    if (!IsPng(bytes)) {
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        return std::nullopt;
    }
    if (png.width == 0 || png.height == 0 || png.width > kLargestIcon ||
        png.height > kLargestIcon) {
        // After a successful begin, libpng holds state that must be freed on leaving early; a
        // successful finish frees it itself.
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    // At most 256 * 256 * 4 = 262144 bytes, thanks to the limit above.
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.reserve(rgba.size() / 4);
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
        // The bytes come as red, green, blue, alpha: 10 20 30 FF in hex becomes 0xFF102030.
        image.pixels.push_back(Argb(rgba[at + 3], rgba[at], rgba[at + 1], rgba[at + 2]));
    }
    return image;
}

}  // namespace win::resource
