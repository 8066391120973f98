// The Windows Metafile format, as far as this platform writes and reads it. All values are
// little-endian; sizes count 16-bit words. A metafile is an 18-byte header, then records of a
// 32-bit size (in words, the record's 6-byte head included), a 16-bit function and the
// parameters, ending with the end-of-file record. Most records keep their parameters in the
// reverse order of the call's arguments (y before x, bottom before top).
#pragma once

#include <cstddef>
#include <cstdint>

namespace win::metafile {

namespace function {
constexpr std::uint16_t kEof = 0x0000;
constexpr std::uint16_t kSaveDC = 0x001E;
constexpr std::uint16_t kSetBkMode = 0x0102;
constexpr std::uint16_t kSetPolyFillMode = 0x0106;
constexpr std::uint16_t kRestoreDC = 0x0127;
constexpr std::uint16_t kSelectClipRegion = 0x012C;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kSetTextAlign = 0x012E;
constexpr std::uint16_t kDibCreatePatternBrush = 0x0142;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kCreatePatternBrush = 0x01F9;
constexpr std::uint16_t kCreatePalette = 0x00F7;
constexpr std::uint16_t kSetBkColor = 0x0201;
constexpr std::uint16_t kSetTextColor = 0x0209;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kLineTo = 0x0213;
constexpr std::uint16_t kMoveTo = 0x0214;
constexpr std::uint16_t kCreatePenIndirect = 0x02FA;
constexpr std::uint16_t kCreateFontIndirect = 0x02FB;
constexpr std::uint16_t kCreateBrushIndirect = 0x02FC;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kIntersectClipRect = 0x0416;
constexpr std::uint16_t kEllipse = 0x0418;
constexpr std::uint16_t kRectangle = 0x041B;
constexpr std::uint16_t kSetPixel = 0x041F;
constexpr std::uint16_t kTextOut = 0x0521;
constexpr std::uint16_t kPatBlt = 0x061D;
constexpr std::uint16_t kCreateRegion = 0x06FF;
constexpr std::uint16_t kExtTextOut = 0x0A32;
}  // namespace function

constexpr std::uint16_t kMemoryMetafile = 1;
constexpr std::uint16_t kDiskMetafile = 2;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::size_t kHeaderBytes = 18;
constexpr std::uint16_t kVersion300 = 0x0300;
constexpr std::uint16_t kVersion100 = 0x0100;
constexpr std::size_t kRecordHeadBytes = 6;
// The size of the end-of-file record, in words.
constexpr std::uint32_t kEofWords = 3;

// ExtTextOut options that bring a rectangle along.
constexpr std::uint16_t kEtoOpaque = 0x0002;
constexpr std::uint16_t kEtoClipped = 0x0004;

// The face name field of a recorded font.
constexpr std::size_t kFaceBytes = 32;
// A region's fixed part: next in chain, type, object count, size, scan count, largest scan,
// bounding rectangle.
constexpr std::size_t kRegionHeadBytes = 22;
constexpr std::uint16_t kRegionType = 6;

// The Aldus placeable header that many files put before the metafile header.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableBytes = 22;

// A table slot names one object; the format's indexes are 16-bit.
constexpr std::size_t kMaxObjects = 0xFFFF;

struct Header {
    std::uint16_t type = kMemoryMetafile;
    std::uint32_t sizeWords = 0;
    std::uint16_t objectCount = 0;
    std::uint32_t maxRecordWords = 0;
};

}  // namespace win::metafile
