// Device-independent bitmaps as metafiles carry them (a BITMAPINFOHEADER, a colour table for
// 1, 4 and 8 bits a pixel, then the rows, bottom row first unless the height is negative, each
// padded to 32 bits). Written at 24 bits a pixel; read at 1, 4, 8, 24 and 32, uncompressed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gdi/surface_ref.h"
#include "win/gdi.h"

namespace win::metafile {

std::vector<std::uint8_t> EncodeDib(const gdi::SurfaceRef& image);

// A bitmap of the picture; null when the bytes hold no bitmap of a kind read here, or one larger
// than 16384 pixels a side or than the bytes.
HBITMAP DecodeDib(std::span<const std::uint8_t> bytes);

}  // namespace win::metafile
