// Bitmaps from decoded pictures, for the resource loader, and the pixels behind a bitmap handle,
// for the platform's own drawing of icons and buttons.
#pragma once

#include <cstdint>

#include "gdi/surface_ref.h"
#include "win/gdi.h"

namespace win::gdi {

// A bitmap from width x height pixels, row by row from the top, each 0xAARRGGBB with straight
// (not premultiplied) alpha. Null for a size of 0 or less, more than 16384, or no pixels.
HBITMAP CreateBitmapFromPixels(int width, int height, const std::uint32_t* argb);

// The bitmap's pixels (RGB24, or premultiplied ARGB32 when it has transparency); empty for a
// handle that is no bitmap.
SurfaceRef BitmapPixels(HBITMAP bitmap);

// Lays a picture (premultiplied ARGB32) over what the device shows, stretched over the box at
// (x, y) of width x height logical units; the platform draws icons with it.
BOOL DrawPicture(HDC dc, int x, int y, int width, int height, const SurfaceRef& picture);

}  // namespace win::gdi
