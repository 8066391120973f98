// One-pixel lines drawn pixel by pixel, the way the platform draws them: every segment from its
// first pixel up to, not including, its last one, so that a polyline sets each joint once and a
// closed figure closes exactly. Dashed styles run on along the segments of one figure; the gaps
// take the background colour when it is opaque.
#pragma once

#include <cstdint>
#include <vector>

#include "win/base.h"

namespace win::gdi {

// 32-bit image pixels, written only inside clip.
struct PixelPlane {
    std::uint32_t* pixels = nullptr;
    int pixelsPerRow = 0;
    RECT clip{};
};

class PixelLines {
  public:
    // style: PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT or PS_DASHDOTDOT. gapPixel is used only when
    // gapsOpaque.
    PixelLines(const PixelPlane& plane, int style, std::uint32_t pixel, bool gapsOpaque,
               std::uint32_t gapPixel);

    void Segment(POINT from, POINT to);
    // Every segment of points in turn; closed adds the one from the last point to the first.
    void Figure(const std::vector<POINT>& points, bool closed);

  private:
    void Plot(LONG x, LONG y);
    void Advance();
    void Skip(long long count);

    PixelPlane plane;
    const std::uint8_t* dashes;  // run lengths, on and off in turn, ending with 0
    std::uint32_t pixel;
    bool gapsOpaque;
    std::uint32_t gapPixel;
    int dashIndex = 0;
    int dashLeft = 0;
};

}  // namespace win::gdi
