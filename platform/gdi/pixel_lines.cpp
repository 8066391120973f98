/*
 * Walks each segment with integer midpoint stepping and writes the pixels inside the clip straight
 * into the plane. Figure hands consecutive point pairs to Segment, which writes solid pixels
 * itself and passes dashed ones to Plot. Plot and Skip both move the dash position through
 * Advance, so clipped pixels count as much as drawn ones. That position lasts as long as the
 * object and is not reset between calls, so a pattern that must start afresh needs a new object.
 */
#include "gdi/pixel_lines.h"

#include <algorithm>
#include <cstdlib>

#include "win/gdi.h"

namespace win::gdi {

namespace {

// Runs in pixels, on first, as the platform's display drivers draw one-pixel styled lines.
constexpr std::uint8_t kSolid[] = {255, 0};
// Even indexes are drawn runs and odd ones gaps. Each dashed table holds an even number of runs
// before its 0, so wrapping to index 0 starts a drawn run again.
constexpr std::uint8_t kDash[] = {18, 6, 0};
constexpr std::uint8_t kDot[] = {3, 3, 0};
constexpr std::uint8_t kDashDot[] = {9, 6, 3, 6, 0};
constexpr std::uint8_t kDashDotDot[] = {9, 3, 3, 3, 3, 3, 0};

// The address of kSolid also serves as a flag: Skip, Advance and Segment compare against it. An
// unknown style therefore draws solid.
const std::uint8_t* DashesOf(int style) {
    switch (style) {
        case PS_DASH:
            return kDash;
        case PS_DOT:
            return kDot;
        case PS_DASHDOT:
            return kDashDot;
        case PS_DASHDOTDOT:
            return kDashDotDot;
        default:
            return kSolid;
    }
}

}  // namespace

PixelLines::PixelLines(const PixelPlane& target, int style, std::uint32_t drawPixel,
                       bool opaqueGaps, std::uint32_t backPixel)
    : plane(target),
      dashes(DashesOf(style)),
      pixel(drawPixel),
      gapsOpaque(opaqueGaps),
      gapPixel(backPixel),
      dashLeft(dashes[0]) {}

void PixelLines::Plot(LONG x, LONG y) {
    const bool on = dashIndex % 2 == 0;
    if (x >= plane.clip.left && x < plane.clip.right && y >= plane.clip.top &&
        y < plane.clip.bottom && (on || gapsOpaque)) {
        // Widened before multiplying, because a row times the row length can exceed 32 bits.
        plane.pixels[static_cast<std::ptrdiff_t>(y) * plane.pixelsPerRow + x] =
            on ? pixel : gapPixel;
    }
    // Moves on even when nothing was written, which keeps the pattern independent of the clip.
    Advance();
}

// Whole periods leave the position unchanged, so only the remainder is stepped: for PS_DOT the
// period is 6, and a count of 1000 takes 4 steps.
void PixelLines::Skip(long long count) {
    if (dashes == kSolid) {
        return;
    }
    int period = 0;
    for (const std::uint8_t* run = dashes; *run != 0; ++run) {
        period += *run;
    }
    for (long long left = count % period; left > 0; --left) {
        Advance();
    }
}

void PixelLines::Advance() {
    if (dashes != kSolid && --dashLeft == 0) {
        ++dashIndex;
        if (dashes[dashIndex] == 0) {
            dashIndex = 0;
        }
        dashLeft = dashes[dashIndex];
    }
}

// The midpoint walk along the major axis. Steps whose major coordinate falls outside the clip
// are not walked but jumped over, so a line of any length costs at most the clip's size.
void PixelLines::Segment(POINT from, POINT to) {
    const bool xMajor = std::llabs(static_cast<long long>(to.x) - from.x) >=
                        std::llabs(static_cast<long long>(to.y) - from.y);
    const long long major0 = xMajor ? from.x : from.y;
    const long long minor0 = xMajor ? from.y : from.x;
    const long long majorEnd = xMajor ? to.x : to.y;
    const long long minorEnd = xMajor ? to.y : to.x;
    const long long clipLow = xMajor ? plane.clip.left : plane.clip.top;
    const long long clipHigh = xMajor ? plane.clip.right : plane.clip.bottom;
    const long long dMajor = std::llabs(majorEnd - major0);
    const long long dMinor = std::llabs(minorEnd - minor0);
    const long long stepMajor = majorEnd >= major0 ? 1 : -1;
    const long long stepMinor = minorEnd >= minor0 ? 1 : -1;
    // A segment of no length sets no pixel and uses up no dash.
    if (dMajor == 0) {
        return;
    }
    // Steps i with major0 + stepMajor * i inside [clipLow, clipHigh).
    long long first = stepMajor > 0 ? clipLow - major0 : major0 - (clipHigh - 1);
    // Going left from 10 with a clip of 0 to 100, first is 10 - 99 = -89 and last is 10; the
    // clamps below then keep both within the segment, whose end pixel is excluded.
    long long last = stepMajor > 0 ? clipHigh - 1 - major0 : major0 - clipLow;
    first = std::max(first, 0LL);
    last = std::min(last, dMajor - 1);
    if (first > last) {
        Skip(dMajor);
        return;
    }
    Skip(first);
    // Minor steps taken before step i: the least k with 2 dMajor k >= 2 dMinor i - dMajor.
    const long long twiceMinorRun = 2 * dMinor * first - dMajor;
    // Division rounded up. With dMajor 10, dMinor 4 and first 5, the run is 30, k is 49 / 20 = 2
    // and error becomes -2, just as if steps 0 to 4 had been walked.
    long long k = twiceMinorRun <= 0 ? 0 : (twiceMinorRun + 2 * dMajor - 1) / (2 * dMajor);
    long long error = 2 * dMinor * (first + 1) - dMajor - 2 * dMajor * k;
    const long long minorLow = xMajor ? plane.clip.top : plane.clip.left;
    const long long minorHigh = xMajor ? plane.clip.bottom : plane.clip.right;
    const std::ptrdiff_t majorStride = xMajor ? 1 : plane.pixelsPerRow;
    const std::ptrdiff_t minorStride = xMajor ? plane.pixelsPerRow : 1;
    for (long long i = first; i <= last; ++i) {
        const long long major = major0 + stepMajor * i;
        const long long minor = minor0 + stepMinor * k;
        if (dashes == kSolid) {
            // The common case, kept tight: the major coordinate is inside the clip already.
            if (minor >= minorLow && minor < minorHigh) {
                plane.pixels[major * majorStride + minor * minorStride] = pixel;
            }
        } else if (xMajor) {
            Plot(static_cast<LONG>(major), static_cast<LONG>(minor));
        } else {
            Plot(static_cast<LONG>(minor), static_cast<LONG>(major));
        }
        // On an exact tie error is 0 and the minor coordinate stays, so a line drawn backwards can
        // set different pixels.
        if (error > 0) {
            ++k;
            error -= 2 * dMajor;
        }
        error += 2 * dMinor;
    }
    // Together with the first Skip and the walked steps this makes dMajor steps in all, so the
    // next segment continues the pattern correctly.
    Skip(dMajor - 1 - last);
}

void PixelLines::Figure(const std::vector<POINT>& points, bool closed) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        Segment(points[i - 1], points[i]);
    }
    // With two points the closing segment would only run back over the same line.
    if (closed && points.size() > 2) {
        Segment(points.back(), points.front());
    }
}

}  // namespace win::gdi
