// Device-independent bitmaps (BITMAPINFOHEADER, uncompressed, 1, 4, 8, 24 or 32 bits a pixel,
// bottom-up or top-down) in the three places they occur: a .bmp file, a bitmap resource (the file
// without its file header) and one image of an icon (colours followed by the AND mask). Malformed
// bytes give nothing, never a partial picture.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "resource/image.h"
#include "win/base.h"

namespace win::resource {

std::optional<Image> DecodeBmpFile(std::span<const BYTE> file);

std::optional<Image> DecodePackedDib(std::span<const BYTE> dib);

// Pixels whose mask bit is set come out transparent (0). A 32-bit image carries its own alpha;
// one whose alpha bytes are all 0 is an old-style image and takes the mask instead.
std::optional<Image> DecodeIconDib(std::span<const BYTE> dib);

// The bitmap resource form of a .bmp file: the header and palette followed at once by the
// pixels (a file may leave a gap before its pixels). Nothing unless the file decodes.
std::optional<std::vector<BYTE>> PackedDibOfBmpFile(std::span<const BYTE> file);

// The colour depth a DIB header gives, or 0 when the bytes do not start with one.
WORD DibBitCount(std::span<const BYTE> dib);

}  // namespace win::resource
