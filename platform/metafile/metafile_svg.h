// Metafile pictures as SVG and PNG, for the clipboard's image/svg+xml and image/png: the
// metafile replays through the ordinary GDI calls, onto a device that writes SVG elements or onto
// a memory bitmap, so both show what any other device shows.
//
// SVG: a viewBox of width x height logical units (the picture's extent), elements in drawing
// order. Rectangles become <rect>, ellipses <ellipse>, polygons <polygon>, lines and polylines
// <polyline> (a run of LineTo in one pen is one polyline), fills and PatBlt <rect>, pixels
// one-unit <rect>s, texts <text> at their baseline with the face asked for (then the face found
// and a generic family), the em size, weight, slant, underline, colour, and a textLength that
// keeps them as wide as the platform lays them out; alignment is already in their position. An
// opaque text background is a <polygon> before the text; a pattern brush an embedded PNG
// <pattern>. Strokes lie on pixel centres (half-unit coordinates), as one-pixel lines fall on the
// platform's pixels. Raster operations that invert are left out. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/gdi.h"

namespace win::metafile {

// The extent of the metafile's picture in its logical units: the window extent it records, or
// without one the extent of what it draws, from the origin to the far edge of its rightmost and
// lowest drawing. {0, 0} for a stale handle or a metafile that draws nothing.
SIZE MetafileExtent(HMETAFILE metafile);

// Empty for a stale handle or a size of 0 or less. A positive physical size (hundredths of a
// millimetre, as a clipboard picture suggests it) is the size the document asks to be shown at;
// without one it is shown at one pixel a unit.
std::string MetafileToSvg(HMETAFILE metafile, int width, int height, SIZE physical = {0, 0});

// The metafile replayed onto a white bitmap of width x height pixels (at most 16384 a side), as a
// PNG file; empty for a stale handle or an impossible size.
std::vector<std::uint8_t> MetafileToPng(HMETAFILE metafile, int width, int height);

}  // namespace win::metafile
