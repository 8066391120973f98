/*
 * Converts between a drawing surface and the packed bitmap bytes a metafile record carries.
 * EncodeDib writes a header and then 24-bit rows from the bottom up; DecodeDib checks the header
 * and the sizes first, then turns the pixels into opaque 32-bit colours and makes a bitmap of
 * them. Both take the padded row length from RowBytes. The Get helpers check no bounds, so
 * DecodeDib has to compare lengths before it reads.
 */
#include "metafile/dib.h"

#include <cairo.h>

#include "gdi/bitmap_pixels.h"

namespace win::metafile {

namespace {

constexpr std::uint32_t kInfoHeaderBytes = 40;
// Caps a picture at 2^28 pixels, which keeps the 64-bit products in DecodeDib far from overflow.
constexpr std::int64_t kMaxSide = 16384;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Little-endian whatever the host's byte order. The caller makes sure that at + 3 lies inside the
// bytes.
std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::size_t RowBytes(std::int64_t width, std::uint16_t bitsPerPixel) {
    // Rounds the row up to whole 32-bit units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 is
    // 3 units, so 12 bytes, of which 9 hold colour.
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// The pixel's colour as 0xFFRRGGBB, from the row's bytes and the colour table.
std::uint32_t PixelAt(const std::uint8_t* row, std::int64_t x, std::uint16_t bitsPerPixel,
                      const std::vector<std::uint32_t>& colours) {
    switch (bitsPerPixel) {
        case 24:
        case 32: {
            // The bytes lie in the order blue, green, red. The fourth byte at 32 bits is ignored
            // and the pixel is made opaque.
            const std::uint8_t* pixel = row + x * (bitsPerPixel / 8);
            return 0xFF000000u | (static_cast<std::uint32_t>(pixel[2]) << 16) |
                   (static_cast<std::uint32_t>(pixel[1]) << 8) | pixel[0];
        }
        default: {
            const std::int64_t bit = x * bitsPerPixel;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 0 shifts by
            // 4 and x = 1 by 0; at 1 bit, x = 10 is in byte 1 and shifts by 5.
            const int shift = static_cast<int>(8 - bitsPerPixel - bit % 8);
            const std::size_t index = (row[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1u);
            // A short colour table may lack the index; such a pixel becomes black instead of
            // reading past the table.
            return index < colours.size() ? colours[index] : 0xFF000000u;
        }
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeDib(const gdi::SurfaceRef& image) {
    const int width = image.Width();
    const int height = image.Height();
    const std::size_t rowBytes = RowBytes(width, 24);
    std::vector<std::uint8_t> out;
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<std::uint32_t>(width));
    // A positive height announces the bottom row first, which the downward loop below must match.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(height)));
    // The two resolutions and two colour counts stay zero. These 16 bytes bring the header to the
    // 40 it declares.
    for (int unused = 0; unused < 4; ++unused) {
        Put32(out, 0);
    }
    // Cairo may still hold drawing that has not reached the pixel memory, so the surface is
    // flushed before its rows are read.
    cairo_surface_flush(image.get());
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            image.Data() + static_cast<std::ptrdiff_t>(y) * image.Stride());
        const std::size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<std::uint8_t>(row[x] & 0xFF));
            out.push_back(static_cast<std::uint8_t>((row[x] >> 8) & 0xFF));
            out.push_back(static_cast<std::uint8_t>((row[x] >> 16) & 0xFF));
        }
        // Fills the row up to its padded length with zeros: a width of 3 pushes 9 bytes and gains
        // 3 here.
        out.resize(start + rowBytes, 0);
    }
    return out;
}

HBITMAP DecodeDib(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kInfoHeaderBytes) {
        return nullptr;
    }
    const std::uint32_t headerBytes = Get32(bytes, 0);
    const auto width = static_cast<std::int64_t>(static_cast<std::int32_t>(Get32(bytes, 4)));
    const auto rawHeight = static_cast<std::int64_t>(static_cast<std::int32_t>(Get32(bytes, 8)));
    const std::uint16_t bitsPerPixel = Get16(bytes, 14);
    const std::uint32_t compression = Get32(bytes, 16);
    const std::uint32_t coloursUsed = Get32(bytes, 32);
    const bool topDown = rawHeight < 0;
    // The height was widened to 64 bits first, so even the most negative 32-bit value can be
    // negated; the size limit then refuses it.
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                            bitsPerPixel == 24 || bitsPerPixel == 32;
    // A header longer than 40 bytes is accepted: its extra fields are skipped because the table is
    // looked for at headerBytes.
    if (headerBytes < kInfoHeaderBytes || headerBytes > bytes.size() || compression != 0 ||
        !knownDepth || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    // A count of zero, or one too large for the depth, means a full table. At 8 bits, 16 colours
    // used give 16 entries and 0 gives 256.
    const std::size_t tableSize =
        bitsPerPixel > 8
            ? 0
            : (coloursUsed != 0 && coloursUsed < (1u << bitsPerPixel) ? coloursUsed
                                                                      : (1u << bitsPerPixel));
    const std::size_t rowBytes = RowBytes(width, bitsPerPixel);
    const std::size_t tableBytes = tableSize * 4;
    const std::size_t pixelStart = headerBytes + tableBytes;
    // The first test keeps the subtraction from wrapping, and dividing by the row length avoids a
    // product that could overflow. rowBytes is at least 4 because the width is positive.
    if (pixelStart > bytes.size() ||
        (bytes.size() - pixelStart) / rowBytes < static_cast<std::size_t>(height)) {
        return nullptr;
    }
    std::vector<std::uint32_t> colours(tableSize);
    for (std::size_t i = 0; i < tableSize; ++i) {
        // An entry is blue, green, red and a spare byte, so a little-endian read already gives
        // RRGGBB in the low 24 bits; the spare byte is replaced by full opacity.
        colours[i] = 0xFF000000u | (Get32(bytes, headerBytes + i * 4) & 0xFFFFFF);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (std::int64_t y = 0; y < height; ++y) {
        // The output runs from the top down. For a bottom-up picture of 3 rows, y = 0 reads stored
        // row 2.
        const std::int64_t sourceRow = topDown ? y : height - 1 - y;
        const std::uint8_t* row =
            bytes.data() + pixelStart + static_cast<std::size_t>(sourceRow) * rowBytes;
        for (std::int64_t x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y * width + x)] =
                PixelAt(row, x, bitsPerPixel, colours);
        }
    }
    return gdi::CreateBitmapFromPixels(static_cast<int>(width), static_cast<int>(height),
                                       pixels.data());
}

}  // namespace win::metafile
