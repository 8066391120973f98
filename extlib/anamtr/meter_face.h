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

// Where a face of a given size puts its parts: the needle's pivot, the scale arc's radius, the
// labels' font height and the lamps' radius, in client pixels.
struct FaceLayout {
    int pivotX;
    int pivotY;
    int radius;
    int fontHeight;
    int lampRadius;
};

FaceLayout LayoutFor(const win::RECT& client);
// The point at that fraction of the scale (0 bottom, 1 top) and that distance from the pivot.
win::POINT PointOnScale(const FaceLayout& layout, double fraction, int distance);
// Where the label of mark 0 to 10 is centred.
win::POINT LabelCentre(const FaceLayout& layout, int mark);

// What of the face a reading decides: the pixel the needle ends on and the lamp that is lit.
// Readings with the same drawing paint the same face.
struct NeedleDrawing {
    win::POINT tip;
    RangeState state;

    bool operator==(const NeedleDrawing& other) const {
        return tip.x == other.tip.x && tip.y == other.tip.y && state == other.state;
    }
};

NeedleDrawing NeedleDrawingFor(const win::RECT& client, const MeterReading& reading);
// What a new reading repaints when its drawing differs from the old one: the rectangle around
// both needles with the hub, and the lamps when the lit one changes. The rest of the face (the
// labels beside the needle, the lamps otherwise) stays as it is.
win::RECT NeedleChangeArea(const win::RECT& client, const NeedleDrawing& before,
                           const NeedleDrawing& after);

// Paints the whole face over client (the paint covers every pixel of it).
void DrawMeterFace(win::HDC dc, const win::RECT& client, const ScaleDescription& scale,
                   const MeterReading& reading);

}  // namespace anamtr
