// The face of the needle meter: an off-white dial, a scale arc over a quarter circle with eleven
// marks and their labels, the unit under the arc, and a red needle from the pivot at the bottom.
// A value outside the range holds the needle at the end stop and lights a red lamp in that
// corner (left for under-range, right for over-range).
#pragma once

#include "extlib/anamtr/scale_description.h"
#include "win/gdi.h"

namespace anamtr {

struct MeterReading {
    int minimum = 0;
    int maximum = 100;
    int value = 0;
};

enum class RangeState { Within, Under, Over };

// Where the needle stands, 0 at the bottom of the scale and 1 at the top, and whether the value
// left the range. A range whose top is not above its bottom holds the needle at the bottom.
struct NeedlePosition {
    double fraction;
    RangeState state;
};

NeedlePosition PositionOf(const MeterReading& reading);

// Paints the whole face over client (the paint covers every pixel of it).
void DrawMeterFace(win::HDC dc, const win::RECT& client, const ScaleDescription& scale,
                   const MeterReading& reading);

}  // namespace anamtr
