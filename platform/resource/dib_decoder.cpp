/*
 * Decodes uncompressed bitmaps and icons into images whose first row is the top one. ReadLayout
 * checks the header and loads the palette first, and the later size and offset arithmetic relies
 * on its limits; DecodeColours then turns the stored rows into pixels. A bitmap is made opaque at
 * the end, while an icon takes its transparency from its own alpha or from the one-bit mask behind
 * the colours. A .bmp file goes through SplitBmpFile first, because an offset in its file header
 * says where the pixels are.
 */
#include "resource/dib_decoder.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "resource/byte_reader.h"

namespace win::resource {

namespace {

constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kUncompressed = 0;  // BI_RGB
constexpr std::size_t kFileHeaderSize = 14;
constexpr WORD kFileSignature = 0x4D42;  // "BM"
// Far beyond any bitmap or icon of the program; it keeps sizes well inside every integer type.
constexpr std::int32_t kMaxDimension = 16384;

enum class DibUse { Bitmap, Icon };

// In a layout that ReadLayout returns, width and rows lie between 1 and 16384. The palette is
// empty above 8 bits and may hold fewer colours than the depth can index.
struct DibLayout {
    int width = 0;
    int rows = 0;  // of the colour image; an icon's header counts the mask's rows too
    bool topDown = false;
    WORD bitCount = 0;
    std::vector<std::uint32_t> palette;
    std::size_t headerEnd = 0;  // offset of the first byte after the header and the palette
};

bool IsSupportedDepth(WORD bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Stored rows are padded to a multiple of four bytes: 10 pixels of 24 bits are 240 bits, (240 +
// 31) / 32 is 8, and 8 * 4 gives 32 bytes for 30 bytes of data.
std::size_t StrideOf(int width, WORD bits) {
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

std::optional<DibLayout> ReadLayout(std::span<const BYTE> dib, DibUse use) {
    ByteReader reader(dib);
    const DWORD headerSize = reader.U32();
    const std::int32_t width = reader.S32();
    const std::int32_t height = reader.S32();
    const WORD planes = reader.U16();
    DibLayout layout;
    layout.bitCount = reader.U16();
    const DWORD compression = reader.U32();
    reader.Skip(12);  // image size, resolution: not needed to decode
    const DWORD colorsUsed = reader.U32();
    reader.Skip(4);  // important colours
    // The smallest 32-bit height has no positive counterpart, so it is refused before the negation
    // below could overflow. A header size under 40 would make the subtraction in the next Skip
    // wrap.
    if (!reader.Ok() || headerSize < kInfoHeaderSize || planes != 1 ||
        compression != kUncompressed || !IsSupportedDepth(layout.bitCount) || width <= 0 ||
        width > kMaxDimension || height == std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    // Later header versions (V4, V5) only add fields after these: skip them.
    reader.Skip(headerSize - kInfoHeaderSize);

    layout.width = width;
    layout.topDown = height < 0;
    std::int32_t rows = height < 0 ? -height : height;
    // An icon header with height 64 means 32 colour rows and 32 mask rows. An odd height cannot be
    // halved that way, and a top-down icon is refused.
    if (use == DibUse::Icon) {
        if (layout.topDown || rows % 2 != 0) {
            return std::nullopt;
        }
        rows /= 2;
    }
    if (rows <= 0 || rows > kMaxDimension) {
        return std::nullopt;
    }
    layout.rows = rows;

    const std::size_t fullPalette = layout.bitCount <= 8 ? std::size_t{1} << layout.bitCount : 0;
    if (layout.bitCount <= 8 && colorsUsed > fullPalette) {
        return std::nullopt;
    }
    // A count of zero means the full palette: 16 entries, or 64 bytes, at 4 bits per pixel. Above
    // 8 bits fullPalette is 0, so palette bytes are passed over only when the header gives a
    // count.
    const std::size_t entries = colorsUsed != 0 ? colorsUsed : fullPalette;
    const std::span<const BYTE> palette = reader.Bytes(entries * 4);
    if (!reader.Ok()) {
        return std::nullopt;
    }
    // Deeper images may carry a palette as a hint for displays with few colours; skipped above.
    if (layout.bitCount <= 8) {
        for (std::size_t entry = 0; entry < entries; ++entry) {
            // The stored order is blue, green, red and a fourth byte that is ignored; palette
            // colours are opaque.
            const BYTE* quad = &palette[entry * 4];
            layout.palette.push_back(Argb(0xFF, quad[2], quad[1], quad[0]));
        }
    }
    layout.headerEnd = reader.Offset();
    return layout;
}

// The colours of one row, from the row as stored. False for an index outside the palette.
bool DecodeRow(const DibLayout& layout, std::span<const BYTE> row, std::uint32_t* out) {
    for (int x = 0; x < layout.width; ++x) {
        const auto column = static_cast<std::size_t>(x);
        std::size_t index = 0;
        switch (layout.bitCount) {
            case 1:
                // The leftmost pixel is in the highest bit: column 10 is in byte 1, shifted right
                // by 7 - 2 = 5.
                index = (unsigned{row[column / 8]} >> (7 - column % 8)) & 0x1u;
                break;
            case 4:
                // The left pixel of each pair is the high half of the byte: column 3 is the low
                // half of byte 1.
                index = (unsigned{row[column / 2]} >> (column % 2 == 0 ? 4u : 0u)) & 0xFu;
                break;
            case 8:
                index = row[column];
                break;
            case 24:
                out[x] = Argb(0xFF, row[column * 3 + 2], row[column * 3 + 1], row[column * 3]);
                // This continues the for loop, not the switch, so a pixel with its own colour
                // skips the palette lookup below.
                continue;
            default:  // 32: the fourth byte is alpha in an icon, unused in a bitmap
                out[x] = Argb(row[column * 4 + 3], row[column * 4 + 2], row[column * 4 + 1],
                              row[column * 4]);
                continue;
        }
        // The header may list fewer colours than the depth allows: with 10 colours at 4 bits,
        // index 12 has no entry and fails the image.
        if (index >= layout.palette.size()) {
            return false;
        }
        out[x] = layout.palette[index];
    }
    return true;
}

// Rows are stored bottom-up unless the header says otherwise.
int ImageRowOf(const DibLayout& layout, int storedRow) {
    return layout.topDown ? storedRow : layout.rows - 1 - storedRow;
}

std::optional<Image> DecodeColours(const DibLayout& layout, std::span<const BYTE> pixels) {
    const std::size_t stride = StrideOf(layout.width, layout.bitCount);
    const auto rows = static_cast<std::size_t>(layout.rows);
    // Counts whole rows: 100 bytes with a stride of 32 hold 3. The test comes before the pixels
    // are allocated, so a short input that claims a large size is refused first, and it keeps
    // every subspan below in range.
    if (pixels.size() / stride < rows) {
        return std::nullopt;
    }
    Image image;
    image.width = layout.width;
    image.height = layout.rows;
    image.pixels.resize(static_cast<std::size_t>(layout.width) * rows);
    for (int stored = 0; stored < layout.rows; ++stored) {
        std::uint32_t* out = &image.pixels[static_cast<std::size_t>(ImageRowOf(layout, stored)) *
                                           static_cast<std::size_t>(layout.width)];
        if (!DecodeRow(layout, pixels.subspan(static_cast<std::size_t>(stored) * stride, stride),
                       out)) {
            return std::nullopt;
        }
    }
    return image;
}

void MakeOpaque(Image& image) {
    for (std::uint32_t& pixel : image.pixels) {
        pixel |= kOpaque;
    }
}

bool HasAlpha(const Image& image) {
    for (std::uint32_t pixel : image.pixels) {
        if ((pixel & kOpaque) != 0) {
            return true;
        }
    }
    return false;
}

bool ApplyMask(const DibLayout& layout, std::span<const BYTE> mask, Image& image) {
    // The mask has the row order and four-byte padding of the colours, at one bit per pixel: 32
    // pixels take 4 bytes, and 33 take 8.
    const std::size_t stride = StrideOf(layout.width, 1);
    if (mask.size() / stride < static_cast<std::size_t>(layout.rows)) {
        return false;
    }
    for (int stored = 0; stored < layout.rows; ++stored) {
        const std::span<const BYTE> row = mask.subspan(static_cast<std::size_t>(stored) * stride);
        const std::size_t rowStart = static_cast<std::size_t>(ImageRowOf(layout, stored)) *
                                     static_cast<std::size_t>(layout.width);
        for (std::size_t x = 0; x < static_cast<std::size_t>(layout.width); ++x) {
            std::uint32_t& pixel = image.pixels[rowStart + x];
            // A set mask bit clears the pixel, colour included; a clear bit keeps the colour and
            // makes it opaque.
            pixel = ((unsigned{row[x / 8]} >> (7 - x % 8)) & 1u) != 0 ? 0 : (pixel | kOpaque);
        }
    }
    return true;
}

}  // namespace

std::optional<Image> DecodePackedDib(std::span<const BYTE> dib) {
    const std::optional<DibLayout> layout = ReadLayout(dib, DibUse::Bitmap);
    if (!layout) {
        return std::nullopt;
    }
    // In a packed bitmap the pixels follow the palette directly. headerEnd cannot exceed the size,
    // as ReadLayout has read up to it.
    std::optional<Image> image = DecodeColours(*layout, dib.subspan(layout->headerEnd));
    if (image) {
        // The fourth byte of a 32-bit bitmap pixel is no alpha; left as read, zeros there would
        // make the image transparent.
        MakeOpaque(*image);
    }
    return image;
}

namespace {

// Where a .bmp file's header and its pixels lie; nothing when the file is malformed.
struct BmpFileParts {
    DibLayout layout;
    std::span<const BYTE> dib;
    std::span<const BYTE> pixels;
};

std::optional<BmpFileParts> SplitBmpFile(std::span<const BYTE> file) {
    ByteReader reader(file);
    const WORD signature = reader.U16();
    reader.Skip(8);  // file size and two reserved words: not needed to decode
    const DWORD pixelOffset = reader.U32();
    if (!reader.Ok() || signature != kFileSignature) {
        return std::nullopt;
    }
    // The reads above cover 2 + 8 + 4 = 14 bytes, so a reader that is still Ok proves that the
    // file header is there to be cut off.
    const std::span<const BYTE> dib = file.subspan(kFileHeaderSize);
    std::optional<DibLayout> layout = ReadLayout(dib, DibUse::Bitmap);
    // The pixels may start after a gap, never inside the header or the palette.
    if (!layout || pixelOffset < kFileHeaderSize + layout->headerEnd || pixelOffset > file.size()) {
        return std::nullopt;
    }
    return BmpFileParts{std::move(*layout), dib, file.subspan(pixelOffset)};
}

}  // namespace

std::optional<Image> DecodeBmpFile(std::span<const BYTE> file) {
    const std::optional<BmpFileParts> parts = SplitBmpFile(file);
    if (!parts) {
        return std::nullopt;
    }
    std::optional<Image> image = DecodeColours(parts->layout, parts->pixels);
    if (image) {
        MakeOpaque(*image);
    }
    return image;
}

std::optional<std::vector<BYTE>> PackedDibOfBmpFile(std::span<const BYTE> file) {
    const std::optional<BmpFileParts> parts = SplitBmpFile(file);
    // The decoded image is thrown away: decoding it proves that the rows are complete and that
    // each palette index is valid. The copy of pixelBytes below depends on the first of these.
    if (!parts || !DecodeColours(parts->layout, parts->pixels)) {
        return std::nullopt;
    }
    const std::size_t pixelBytes = StrideOf(parts->layout.width, parts->layout.bitCount) *
                                   static_cast<std::size_t>(parts->layout.rows);
    std::vector<BYTE> packed(parts->dib.begin(), parts->dib.begin() + static_cast<std::ptrdiff_t>(
                                                                          parts->layout.headerEnd));
    // Joining the two parts closes a gap between palette and pixels, as DecodePackedDib expects
    // none, and leaves out bytes behind the last row. A header end of 40 and 10 rows of 32 bytes
    // give 360 bytes.
    packed.insert(packed.end(), parts->pixels.begin(),
                  parts->pixels.begin() + static_cast<std::ptrdiff_t>(pixelBytes));
    return packed;
}

std::optional<Image> DecodeIconDib(std::span<const BYTE> dib) {
    const std::optional<DibLayout> layout = ReadLayout(dib, DibUse::Icon);
    if (!layout) {
        return std::nullopt;
    }
    const std::span<const BYTE> colours = dib.subspan(layout->headerEnd);
    std::optional<Image> image = DecodeColours(*layout, colours);
    if (!image) {
        return std::nullopt;
    }
    const std::size_t colourBytes =
        StrideOf(layout->width, layout->bitCount) * static_cast<std::size_t>(layout->rows);
    // DecodeColours has succeeded, so at least colourBytes are present and the mask begins right
    // behind them.
    const std::span<const BYTE> mask = colours.subspan(colourBytes);
    // One pixel with nonzero alpha is enough to use the icon's own alpha, and the mask is then not
    // needed, even if it is short or absent. When every alpha is zero the mask decides instead, or
    // the whole icon would be invisible.
    if (layout->bitCount == 32 && HasAlpha(*image)) {
        return image;
    }
    if (!ApplyMask(*layout, mask, *image)) {
        return std::nullopt;
    }
    return image;
}

WORD DibBitCount(std::span<const BYTE> dib) {
    ByteReader reader(dib);
    // The bit count follows size, width, height and planes: 4 + 4 + 4 + 2 = 14 bytes. Nothing else
    // in the header is checked here, and a header too short gives 0.
    reader.Skip(14);
    const WORD bits = reader.U16();
    return reader.Ok() ? bits : 0;
}

}  // namespace win::resource
