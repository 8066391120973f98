// The .bmp and .ico readers: the program's own files, every colour depth in both row orders,
// icon masks, and malformed files that must be refused without reading out of bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resource/dib_decoder.h"
#include "resource/icon_directory.h"

namespace {

using Bytes = std::vector<win::BYTE>;
using win::resource::DecodeBmpFile;
using win::resource::DecodeIcoFile;
using win::resource::DecodeIconDib;
using win::resource::DecodePackedDib;
using win::resource::Image;

// Paths are relative to the source tree: the environment variable names its top, and without it
// the current directory is used. A file that cannot be opened gives an empty vector and no error
// here, so the failure shows in the caller's first decode.
Bytes ReadSourceFile(const std::string& relative) {
    const char* top = std::getenv("QUORVEL_SOURCE_DIR");
    std::ifstream stream(std::string(top != nullptr ? top : ".") + "/" + relative,
                         std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Low byte first, as the file formats store their numbers. Bits above the sixteenth are dropped by
// the casts.
void Put16(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<win::BYTE>(value));
    bytes.push_back(static_cast<win::BYTE>(value >> 8));
}

void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// Overwrites four bytes in place, low byte first. The caller must keep at + 3 inside the vector,
// for nothing here checks it.
void Poke32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<win::BYTE>(value >> (8 * i));
    }
}

// A DIB: header, palette (colours as 0xRRGGBB), then the rows exactly as given.
struct DibFields {
    // The defaults describe one 24-bit pixel. Width and height are signed because a negative
    // height means that the rows are stored from the top down.
    std::int32_t width = 1;
    std::int32_t height = 1;
    win::WORD bits = 24;
    std::vector<std::uint32_t> palette;
    Bytes rows;
    // Kept apart from the size of the palette so that a test can make the header claim more
    // colours than the data holds.
    std::uint32_t colorsUsed = 0;
    std::uint32_t compression = 0;
    win::WORD planes = 1;
};

// The fields land at fixed offsets that the tests patch or read later: height at 8, bits at 14 and
// colours used at 32, with the palette from 40 on. The rows are not padded here, so the caller
// must supply rows that already fill multiples of four bytes, or leave them short on purpose.
Bytes Dib(const DibFields& fields) {
    Bytes bytes;
    Put32(bytes, 40);
    Put32(bytes, static_cast<std::uint32_t>(fields.width));
    Put32(bytes, static_cast<std::uint32_t>(fields.height));
    Put16(bytes, fields.planes);
    Put16(bytes, fields.bits);
    Put32(bytes, fields.compression);
    Put32(bytes, static_cast<std::uint32_t>(fields.rows.size()));
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, fields.colorsUsed);
    Put32(bytes, 0);
    for (std::uint32_t colour : fields.palette) {
        Put32(bytes, colour);  // little-endian 0x00RRGGBB is blue, green, red, 0
    }
    bytes.insert(bytes.end(), fields.rows.begin(), fields.rows.end());
    return bytes;
}

// Splits the DIB after headerAndPalette bytes, which must not exceed its size, and puts the
// 14-byte file header in front and the gap in between. With a 64-byte DIB, 56 bytes of header and
// palette and a gap of 10, the file has 88 bytes and its pixel offset is 14 + 56 + 10 = 80.
Bytes BmpFile(const Bytes& dib, std::size_t headerAndPalette, std::size_t gap = 0) {
    Bytes file{'B', 'M'};
    Put32(file, static_cast<std::uint32_t>(14 + dib.size() + gap));
    Put32(file, 0);
    Put32(file, static_cast<std::uint32_t>(14 + headerAndPalette + gap));
    file.insert(file.end(), dib.begin(),
                dib.begin() + static_cast<std::ptrdiff_t>(headerAndPalette));
    // The filler is not zero, so a reader that ignores the pixel offset and goes straight on after
    // the palette gets wrong pixels.
    file.insert(file.end(), gap, 0xEE);
    file.insert(file.end(), dib.begin() + static_cast<std::ptrdiff_t>(headerAndPalette), dib.end());
    return file;
}

// Decoded pixels are 0xAARRGGBB. The palettes in these tests leave the top byte at zero, and the
// decoder has to make such colours opaque.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// 3 x 2 pixels: odd width, so every depth pads its rows.
struct DepthCase {
    win::WORD bits;
    std::vector<std::uint32_t> palette;
    Bytes firstRow;  // as stored
    Bytes secondRow;
    // The pixels that the two stored rows stand for, left to right. Which of the two is the top
    // row depends on the sign of the height and is settled by the test.
    std::vector<std::uint32_t> firstPixels;
    std::vector<std::uint32_t> secondPixels;
};

std::vector<DepthCase> DepthCases() {
    const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const std::vector<std::uint32_t> first = {kRed, kGreen, kBlue};
    const std::vector<std::uint32_t> second = {kWhite, kRed, kGreen};
    // One bit a pixel reads from the top bit down: 01000000 is entries 0, 1, 0, so red, green,
    // red. Four bits read the high half first: 0x01 0x20 is 0, 1, 2 and a padding half. At 24 bits
    // three pixels take 9 bytes and are padded to 12, while at 32 bits the 12 bytes need no
    // padding.
    return {
        {1,
         {0xFF0000, 0x00FF00},
         {0b01000000, 0, 0, 0},
         {0b10100000, 0, 0, 0},
         {kRed, kGreen, kRed},
         {kGreen, kRed, kGreen}},
        {4, palette, {0x01, 0x20, 0, 0}, {0x30, 0x10, 0, 0}, first, second},
        {8, palette, {0, 1, 2, 0}, {3, 0, 1, 0}, first, second},
        {24,
         {},
         {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0},
         {0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0},
         first,
         second},
        // The fourth byte of a bitmap's pixel is unused: the pixels come out opaque.
        {32,
         {},
         {0, 0, 0xFF, 0, 0, 0xFF, 0, 0x7F, 0xFF, 0, 0, 0},
         {0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0},
         first,
         second},
    };
}

TEST(BmpReader, DecodesEveryDepthBottomUpAndTopDown) {
    for (const DepthCase& depth : DepthCases()) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(depth.bits) + (topDown ? " top-down" : " bottom-up"));
            DibFields fields;
            fields.width = 3;
            // The same stored bytes are read both ways: with height 2 the first stored row is the
            // bottom one, with -2 it is the top one. The decoded height is 2 either way.
            fields.height = topDown ? -2 : 2;
            fields.bits = depth.bits;
            fields.palette = depth.palette;
            fields.colorsUsed = static_cast<std::uint32_t>(depth.palette.size());
            fields.rows = depth.firstRow;
            fields.rows.insert(fields.rows.end(), depth.secondRow.begin(), depth.secondRow.end());
            const Bytes dib = Dib(fields);
            // The pixels begin after the 40-byte header and four bytes for each colour: 40 + 16 =
            // 56 for the four-colour palettes and 40 where there is none.
            const std::size_t header = 40 + 4 * depth.palette.size();
            // Three routes to the same picture: the bare DIB, a file with its pixels right behind
            // the palette, and a file with six bytes between them, which decodes only if the pixel
            // offset is followed.
            for (const std::optional<Image>& image :
                 {DecodePackedDib(dib), DecodeBmpFile(BmpFile(dib, header)),
                  DecodeBmpFile(BmpFile(dib, header, 6))}) {
                ASSERT_TRUE(image);
                ASSERT_EQ(image->width, 3);
                ASSERT_EQ(image->height, 2);
                // For 4 bits bottom-up, the top row is the second stored one: white, red, green.
                const std::vector<std::uint32_t>& top =
                    topDown ? depth.firstPixels : depth.secondPixels;
                const std::vector<std::uint32_t>& bottom =
                    topDown ? depth.secondPixels : depth.firstPixels;
                for (int x = 0; x < 3; ++x) {
                    EXPECT_EQ(image->At(x, 0), top[static_cast<std::size_t>(x)]) << x;
                    EXPECT_EQ(image->At(x, 1), bottom[static_cast<std::size_t>(x)]) << x;
                }
            }
        }
    }
}

TEST(BmpReader, RepacksAFileWithAGapForTheResource) {
    // The second case is the one with 4 bits and four colours, which the fields below repeat.
    const DepthCase depth = DepthCases()[1];
    DibFields fields;
    fields.width = 3;
    fields.height = 2;
    fields.bits = 4;
    fields.palette = depth.palette;
    fields.colorsUsed = 4;
    fields.rows = depth.firstRow;
    fields.rows.insert(fields.rows.end(), depth.secondRow.begin(), depth.secondRow.end());
    const Bytes dib = Dib(fields);
    // The palette is 16 bytes, so the split is at 56. A packed DIB has no file header and so
    // nowhere to record a pixel offset; the ten filler bytes must be dropped for the pixels to
    // follow the palette directly.
    const std::optional<Bytes> packed =
        win::resource::PackedDibOfBmpFile(BmpFile(dib, 40 + 16, 10));
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, dib);
}

TEST(BmpReader, ReadsTheBackgroundFile) {
    const std::optional<Image> back = DecodeBmpFile(ReadSourceFile("resources/myback.bmp"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 8);
    // The corners tell the row order apart: the top row begins grey, the bottom row begins white
    // and turns grey at the next pixel. A flipped picture would fail here.
    EXPECT_EQ(back->At(0, 0), 0xFFC0C0C0u);
    EXPECT_EQ(back->At(0, 7), kWhite);
    EXPECT_EQ(back->At(1, 7), 0xFFC0C0C0u);
}

// Each mistake is made in a fresh copy of one good bitmap, which is decoded first, so that a
// refusal can come only from the one field changed.
TEST(BmpReader, RefusesMalformedBitmaps) {
    DibFields good;
    good.width = 2;
    good.height = 2;
    good.bits = 8;
    good.palette = {0xFF0000, 0x00FF00};
    good.colorsUsed = 2;
    // Two rows of two one-byte pixels, each followed by two bytes of padding: indexes 0, 1 and
    // then 1, 0.
    good.rows = {0, 1, 0, 0, 1, 0, 0, 0};
    ASSERT_TRUE(DecodePackedDib(Dib(good)));

    struct Mistake {
        const char* what;
        void (*change)(DibFields&);
    };
    // INT32_MIN has no positive counterpart in 32 bits, so turning its sign would overflow. A
    // width of 1 << 30 makes two rows of 2^30 bytes, 2^31 in all, one more than a signed 32-bit
    // number holds. 8 bits allow 256 colours, so 257 is one too many, and 200 colours need 800
    // bytes where 16 follow the header. The last byte is only padding, yet the bitmap is refused
    // without it.
    const Mistake mistakes[] = {
        {"no width", [](DibFields& s) { s.width = 0; }},
        {"negative width", [](DibFields& s) { s.width = -2; }},
        {"no height", [](DibFields& s) { s.height = 0; }},
        {"lowest height", [](DibFields& s) { s.height = INT32_MIN; }},
        {"huge width", [](DibFields& s) { s.width = 1 << 30; }},
        {"16 bits a pixel", [](DibFields& s) { s.bits = 16; }},
        {"no bits", [](DibFields& s) { s.bits = 0; }},
        {"run-length compressed", [](DibFields& s) { s.compression = 1; }},
        {"two planes", [](DibFields& s) { s.planes = 2; }},
        {"index past the palette", [](DibFields& s) { s.rows[1] = 2; }},
        {"palette larger than the depth allows", [](DibFields& s) { s.colorsUsed = 257; }},
        {"palette past the end", [](DibFields& s) { s.colorsUsed = 200; }},
        {"a row missing", [](DibFields& s) { s.rows.resize(4); }},
        {"one byte missing", [](DibFields& s) { s.rows.pop_back(); }},
    };
    for (const Mistake& mistake : mistakes) {
        DibFields fields = good;
        mistake.change(fields);
        const Bytes dib = Dib(fields);
        EXPECT_FALSE(DecodePackedDib(dib)) << mistake.what;
        // The pixels begin at 40 + 2 * 4 = 48 in the good bitmap. The minimum keeps the split
        // inside the DIB, as BmpFile needs.
        EXPECT_FALSE(DecodeBmpFile(BmpFile(dib, std::min<std::size_t>(dib.size(), 48))))
            << mistake.what;
    }
}

TEST(BmpReader, RefusesMalformedFileHeaders) {
    DibFields fields;
    // One pixel of three bytes and one byte of padding, which fits the default fields.
    fields.rows = {1, 2, 3, 0};
    const Bytes dib = Dib(fields);
    Bytes wrongSignature = BmpFile(dib, 40);
    wrongSignature[0] = 'X';
    Bytes pixelsInsideHeader = BmpFile(dib, 40);
    // Offset 10 of the file holds the pixel offset. The good value is 14 + 40 = 54, and 20 points
    // into the header.
    Poke32(pixelsInsideHeader, 10, 20);
    Bytes pixelsPastTheEnd = BmpFile(dib, 40);
    // So near the top of 32 bits that adding 16 or more to it wraps round to a small number, which
    // a careless bounds check would accept.
    Poke32(pixelsPastTheEnd, 10, 0xFFFFFFF0);
    Bytes headerTooSmall = BmpFile(dib, 40);
    Poke32(headerTooSmall, 14, 12);  // the old core header is not read
    Bytes headerPastTheEnd = BmpFile(dib, 40);
    // Offset 14 is where the DIB begins, and its first field is the size of its own header.
    Poke32(headerPastTheEnd, 14, 0x7FFFFFFF);
    for (const Bytes& file : {wrongSignature, pixelsInsideHeader, pixelsPastTheEnd, headerTooSmall,
                              headerPastTheEnd, Bytes{'B', 'M'}, Bytes{}}) {
        EXPECT_FALSE(DecodeBmpFile(file));
    }
}

TEST(BmpReader, EveryTruncationOfARealFileIsRefused) {
    const Bytes file = ReadSourceFile("resources/myback.bmp");
    // The whole file must decode first; otherwise the refusals below would prove nothing about the
    // length.
    ASSERT_TRUE(DecodeBmpFile(file));
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_FALSE(
            DecodeBmpFile(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length))))
            << length;
    }
}

// A 2 x 2 icon image: colours, then the AND mask (set bits transparent), both bottom-up.
Bytes IconDib(win::WORD bits, const Bytes& colours, win::BYTE firstMaskRow,
              win::BYTE secondMaskRow) {
    DibFields fields;
    fields.width = 2;
    fields.height = 4;  // colours and mask
    fields.bits = bits;
    // Palette entry 0 is red and entry 1 is blue. Images with 32 bits carry their colours in the
    // pixels and get no palette.
    if (bits == 4) {
        fields.palette = {0xFF0000, 0x0000FF};
        fields.colorsUsed = 2;
    }
    fields.rows = colours;
    // A mask row has one bit a pixel, leftmost in the top bit, and is padded to four bytes. For
    // two pixels 0x80 hides the left one, 0x40 the right one and 0xC0 both.
    for (win::BYTE row : {firstMaskRow, secondMaskRow}) {
        fields.rows.insert(fields.rows.end(), {row, 0, 0, 0});
    }
    return Dib(fields);
}

TEST(IconReader, TheMaskMakesPixelsTransparent) {
    const Bytes colours = {0x01, 0, 0, 0, 0x10, 0, 0, 0};  // red blue / blue red, bottom-up
    const std::optional<Image> icon = DecodeIconDib(IconDib(4, colours, 0x40, 0x80));
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->height, 2);
    EXPECT_EQ(icon->At(0, 1), kRed);  // bottom row, mask 01
    // This pixel is blue in the colour rows. Once masked it comes out as 0, with its colour gone
    // as well as its alpha.
    EXPECT_EQ(icon->At(1, 1), 0u);
    EXPECT_EQ(icon->At(0, 0), 0u);  // top row, mask 10
    EXPECT_EQ(icon->At(1, 0), kRed);
}

TEST(IconReader, ThirtyTwoBitImagesCarryTheirAlphaUnlessItIsAllZero) {
    // Four bytes a pixel: blue, green, red, alpha. The bottom row is half-transparent red and
    // opaque green, the top row an empty pixel and blue with alpha 0x40.
    const Bytes withAlpha = {0, 0, 0xFF, 0x80, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0x40};
    // The mask would hide all four pixels, yet they keep their own alpha: as soon as an image has
    // alpha, the mask is not used.
    const std::optional<Image> alpha = DecodeIconDib(IconDib(32, withAlpha, 0xC0, 0xC0));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->At(0, 1), 0x80FF0000u);
    EXPECT_EQ(alpha->At(1, 0), 0x400000FFu);

    Bytes noAlpha = withAlpha;
    // Byte 3 of each pixel is its alpha. With all of them at zero the image counts as having none,
    // and the mask decides again.
    for (std::size_t i = 3; i < noAlpha.size(); i += 4) {
        noAlpha[i] = 0;
    }
    // Only the left pixel of the bottom row is masked. The others come out opaque although their
    // alpha bytes are zero.
    const std::optional<Image> masked = DecodeIconDib(IconDib(32, noAlpha, 0x80, 0x00));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->At(0, 1), 0u);
    EXPECT_EQ(masked->At(1, 1), kGreen);
    EXPECT_EQ(masked->At(1, 0), kBlue);
}

TEST(IconReader, RefusesMalformedImages) {
    const Bytes colours = {0x01, 0, 0, 0, 0x10, 0, 0, 0};
    Bytes noMask = IconDib(4, colours, 0, 0);
    // The two mask rows of four bytes each are the last eight bytes.
    noMask.resize(noMask.size() - 8);
    Bytes oddHeight = IconDib(4, colours, 0, 0);
    // Offset 8 is the height, which covers colours and mask together. It has to be even to be
    // split into halves, and 3 is not.
    Poke32(oddHeight, 8, 3);
    Bytes topDown = IconDib(4, colours, 0, 0);
    Poke32(topDown, 8, static_cast<std::uint32_t>(-4));
    // The start of a PNG file. DecodeIconDib reads DIBs alone; DecodeIconImage is the call that
    // takes both kinds.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    for (const Bytes& image : {noMask, oddHeight, topDown, png}) {
        EXPECT_FALSE(DecodeIconDib(image));
    }
}

TEST(IconReader, ReadsPngImagesAndRefusesBrokenOnes) {
    const Bytes file = ReadSourceFile("desktop/icons/128x128/quorvel.png");
    const std::optional<Image> image = win::resource::DecodeIconImage(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 128);
    EXPECT_EQ(image->height, 128);
    EXPECT_EQ(image->At(0, 0) >> 24, 0u) << "the corner outside the disc is transparent";
    EXPECT_EQ(image->At(64, 64) >> 24, 0xFFu);
    Bytes corrupted = file;
    corrupted[corrupted.size() / 2] ^= 0xFF;  // inside the compressed pixels
    // The 40-byte piece has the signature and the 33 bytes up to the end of the header chunk, but
    // no whole pixel data. A PNG ends in a 12-byte closing chunk, so cutting 20 bytes also damages
    // the chunk before it.
    for (const Bytes& broken : {Bytes(file.begin(), file.begin() + 40),
                                Bytes(file.begin(), file.end() - 20), corrupted}) {
        EXPECT_FALSE(win::resource::DecodeIconImage(broken));
    }
}

TEST(IconReader, ReadsTheProgramsIconFiles) {
    using SizesAndDepths = std::vector<std::pair<int, int>>;
    // Width and bits a pixel in the order of the directory. The order matters below: each 4-bit
    // image is two places before the 32-bit image of the same size.
    const SizesAndDepths common = {{32, 4}, {16, 4}, {32, 32}, {16, 32}};
    SizesAndDepths program = common;
    program.insert(program.end(), {{48, 32}, {64, 32}, {128, 32}, {256, 32}});  // for the desktop
    const std::pair<const char*, SizesAndDepths> files[] = {{"resources/quorvel.ico", program},
                                                            {"resources/question.ico", common}};
    for (const auto& [name, expected] : files) {
        SCOPED_TRACE(name);
        const Bytes file = ReadSourceFile(name);
        const std::optional<std::vector<win::resource::IconImageEntry>> entries =
            win::resource::ReadIcoDirectory(file);
        ASSERT_TRUE(entries);
        SizesAndDepths sizesAndDepths;
        for (const win::resource::IconImageEntry& entry : *entries) {
            EXPECT_EQ(entry.width, entry.height);
            sizesAndDepths.emplace_back(entry.width, entry.bitCount);
            // The sizes in the directory are checked against those of the decoded image, since the
            // two are stored separately.
            const std::optional<Image> image = win::resource::DecodeIconImage(entry.imageBytes);
            ASSERT_TRUE(image) << entry.width;
            EXPECT_EQ(image->width, entry.width);
            EXPECT_EQ(image->height, entry.height);
        }
        EXPECT_EQ(sizesAndDepths, expected);
        // The 16-colour images show the same picture as the deep ones: opaque where those are
        // mostly opaque.
        for (std::size_t plain = 0; plain < 2; ++plain) {
            const std::optional<Image> few = DecodeIconDib((*entries)[plain].imageBytes);
            const std::optional<Image> deep = DecodeIconDib((*entries)[plain + 2].imageBytes);
            ASSERT_TRUE(few && deep);
            for (std::size_t i = 0; i < few->pixels.size(); ++i) {
                // Each argument is a yes or no: whether the pixel is opaque in the 4-bit image,
                // and whether its alpha is at least 0x80 in the 32-bit one. Alpha 0x7F must match
                // a transparent pixel and 0x80 an opaque one.
                EXPECT_EQ(few->pixels[i] >> 24 == 0xFF, deep->pixels[i] >> 24 >= 0x80) << i;
            }
        }
        const std::optional<Image> small = DecodeIcoFile(file, 16);
        // No image has 36 pixels. 32 is 4 away and 48, where there is one, is 12 away, so 32 is
        // chosen.
        const std::optional<Image> large = DecodeIcoFile(file, 36);
        ASSERT_TRUE(small && large);
        EXPECT_EQ(small->width, 16);
        EXPECT_EQ(large->width, 32);
    }
}

TEST(IconReader, ChoosesTheNearestSizeThenTheDeepestColours) {
    using win::resource::IconImageEntry;
    // The image bytes stay empty: choosing needs just the size and the depth.
    auto entry = [](int size, win::WORD bits) {
        IconImageEntry e;
        e.width = size;
        e.height = size;
        e.bitCount = bits;
        return e;
    };
    const std::vector<IconImageEntry> entries = {entry(32, 4), entry(16, 4), entry(48, 8),
                                                 entry(32, 32), entry(16, 8)};
    // Two entries have 32 pixels, at places 0 and 3, and the second wins with 32 bits against 4.
    // The result is the place in the list.
    EXPECT_EQ(win::resource::ChooseIconImage(entries, 32), 3u);
    EXPECT_EQ(win::resource::ChooseIconImage(entries, 16), 4u);
    // Both are 8 away from 40. The 48-pixel entry wins with 8 bits over one with 32, so depth
    // counts only between images of the same size.
    EXPECT_EQ(win::resource::ChooseIconImage(entries, 40), 2u);  // 48 and 32 tie: the larger
    EXPECT_EQ(win::resource::ChooseIconImage(entries, 1), 4u);
}

TEST(IconReader, RefusesMalformedDirectories) {
    const Bytes good = ReadSourceFile("resources/question.ico");
    ASSERT_TRUE(DecodeIcoFile(good, 32));
    Bytes cursor = good;
    // Byte 2 is the kind of file: 1 for icons, 2 for cursors.
    cursor[2] = 2;
    Bytes noImages = good;
    noImages[4] = 0;
    Bytes moreImagesThanEntries = good;
    // Bytes 4 and 5 are the number of images. 65535 entries of 16 bytes would need 1048560 bytes
    // of directory.
    moreImagesThanEntries[4] = 0xFF;
    moreImagesThanEntries[5] = 0xFF;
    Bytes offsetPastTheEnd = good;
    // The first entry begins at 6, with the image's size at 8 in it and its offset at 12. An
    // offset equal to the file's size is already one past the last byte.
    Poke32(offsetPastTheEnd, 6 + 12, static_cast<std::uint32_t>(good.size()));
    Bytes sizePastTheEnd = good;
    Poke32(sizePastTheEnd, 6 + 8, 0xFFFFFFFF);
    for (const Bytes& file : {cursor, noImages, moreImagesThanEntries, offsetPastTheEnd,
                              sizePastTheEnd, Bytes{0, 0, 1, 0}}) {
        EXPECT_FALSE(DecodeIcoFile(file, 32));
    }
}

// Both sizes must be refused at each length, even where the image asked for is still whole and
// only a later one is cut: the whole directory is checked before an image is chosen.
TEST(IconReader, EveryTruncationOfARealFileIsRefused) {
    const Bytes file = ReadSourceFile("resources/quorvel.ico");
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DecodeIcoFile(cut, 16)) << length;
        EXPECT_FALSE(DecodeIcoFile(cut, 32)) << length;
    }
}

}  // namespace
