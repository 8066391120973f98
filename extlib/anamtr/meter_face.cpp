/*
 * Turns a meter reading into a painted dial, and works out how little of it must be painted again
 * when the reading changes. LayoutFor derives the sizes from the client rectangle alone and
 * PositionOf reduces the reading to a fraction and a lamp state. PointOnScale then turns fractions
 * into pixels for the arc, marks, labels and needle. Painting and change detection go through
 * these same functions, so the rectangle from NeedleChangeArea matches what DrawMeterFace draws.
 * Nothing is kept between calls: the caller holds the earlier NeedleDrawing to compare with.
 */
#include "extlib/anamtr/meter_face.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace anamtr {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The scale runs over a quarter circle, from 135 degrees (bottom of the scale, upper left) to 45
// degrees (top of the scale, upper right), angles counter-clockwise from the positive x axis.
constexpr double kStartDegrees = 135.0;
constexpr double kSweepDegrees = 90.0;
constexpr int kArcSteps = 45;

constexpr win::COLORREF kDial = win::RGB(250, 248, 236);
constexpr win::COLORREF kInk = win::RGB(0, 0, 0);
constexpr win::COLORREF kNeedle = win::RGB(200, 0, 0);
constexpr win::COLORREF kLamp = win::RGB(255, 0, 0);
constexpr win::COLORREF kLampOff = win::RGB(128, 128, 128);

// Two pixels short of the arc, so that the needle ends inside the scale line. NeedleDrawingFor
// uses the same distance, which keeps the compared tip equal to the painted one.
int NeedleTipDistance(const FaceLayout& layout) {
    return layout.radius - 2;
}

int HubRadius(const FaceLayout& layout) {
    return std::max(2, layout.radius / 14);
}

// Eleven marks enclose ten intervals, hence the minus one: mark 0 gives 0.0, mark 5 gives 0.5 and
// mark 10 gives 1.0. The cast prevents an integer division.
double MarkFraction(int mark) {
    return static_cast<double>(mark) / (ScaleDescription::kMarkCount - 1);
}

void DrawCentredText(win::HDC dc, win::POINT centre, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    // The extent is measured in the font selected into dc, so the label font must be selected
    // before this is called.
    win::SIZE extent{};
    win::GetTextExtentPoint32A(dc, text, length, &extent);
    win::TextOutA(dc, centre.x - extent.cx / 2, centre.y - extent.cy / 2, text, length);
}

void DrawScale(win::HDC dc, const FaceLayout& layout, const ScaleDescription& scale) {
    // 46 points make 45 chords of 2 degrees each; the extra point closes the arc at fraction 1.
    std::array<win::POINT, kArcSteps + 1> arc{};
    for (int step = 0; step <= kArcSteps; ++step) {
        arc[static_cast<std::size_t>(step)] =
            PointOnScale(layout, static_cast<double>(step) / kArcSteps, layout.radius);
    }
    win::Polyline(dc, arc.data(), static_cast<int>(arc.size()));

    // At radius 78 a plain mark is 8 pixels long and a labelled one 16, both running inward from
    // the arc.
    const int markLength = std::max(3, layout.radius / 9);
    for (int mark = 0; mark < ScaleDescription::kMarkCount; ++mark) {
        const char* label = scale.labels[static_cast<std::size_t>(mark)].data();
        // Labelled marks are drawn longer, as on a printed scale.
        const int length = label[0] != '\0' ? markLength * 2 : markLength;
        const win::POINT outer = PointOnScale(layout, MarkFraction(mark), layout.radius);
        const win::POINT inner = PointOnScale(layout, MarkFraction(mark), layout.radius - length);
        win::MoveToEx(dc, outer.x, outer.y, nullptr);
        win::LineTo(dc, inner.x, inner.y);
        if (label[0] != '\0') {
            // Centred on the mark's line, just outside the arc.
            DrawCentredText(dc, LabelCentre(layout, mark), label);
        }
    }
    DrawCentredText(dc, {layout.pivotX, layout.pivotY - layout.radius * 2 / 5}, scale.unit);
}

void DrawNeedle(win::HDC dc, const FaceLayout& layout, double fraction) {
    const win::HPEN needle = win::CreatePen(win::PS_SOLID, 2, kNeedle);
    const win::HGDIOBJ oldPen = win::SelectObject(dc, needle);
    const win::POINT tip = PointOnScale(layout, fraction, NeedleTipDistance(layout));
    win::MoveToEx(dc, layout.pivotX, layout.pivotY, nullptr);
    win::LineTo(dc, tip.x, tip.y);
    // The pen has to leave the context before it is deleted, as GDI does not delete a selected
    // object. The hub below is then outlined with the caller's pen.
    win::SelectObject(dc, oldPen);
    win::DeleteObject(needle);

    const int hub = HubRadius(layout);
    const win::HGDIOBJ oldBrush = win::SelectObject(dc, win::GetStockObject(win::BLACK_BRUSH));
    // The hub comes after the needle and covers its lower end. Ellipse leaves out the right and
    // bottom edges, so the added 1 keeps the hub symmetrical about the pivot.
    win::Ellipse(dc, layout.pivotX - hub, layout.pivotY - hub, layout.pivotX + hub + 1,
                 layout.pivotY + hub + 1);
    win::SelectObject(dc, oldBrush);
}

void DrawLamp(win::HDC dc, int centreX, int centreY, int radius, bool lit) {
    const win::HBRUSH brush = win::CreateSolidBrush(lit ? kLamp : kLampOff);
    const win::HGDIOBJ old = win::SelectObject(dc, brush);
    win::Ellipse(dc, centreX - radius, centreY - radius, centreX + radius + 1,
                 centreY + radius + 1);
    win::SelectObject(dc, old);
    win::DeleteObject(brush);
}

// The lamps' centres: the bottom corners.
int LampMargin(const FaceLayout& layout) {
    return layout.lampRadius + 2;
}

// Both lamps are drawn for each state, the unlit ones in grey, so a lamp that goes out is painted
// over and needs no separate erasing.
void DrawRangeLamps(win::HDC dc, const win::RECT& client, const FaceLayout& layout,
                    RangeState state) {
    const int margin = LampMargin(layout);
    const int y = client.bottom - margin - 1;
    DrawLamp(dc, client.left + margin, y, layout.lampRadius, state == RangeState::Under);
    DrawLamp(dc, client.right - margin - 1, y, layout.lampRadius, state == RangeState::Over);
}

win::HFONT LabelFont(int height) {
    // The zeroed fields leave the remaining font choices at their defaults. A positive lfHeight
    // asks for a cell height, not a character height. The caller owns the font and must delete it.
    win::LOGFONTA description{};
    description.lfHeight = height;
    description.lfPitchAndFamily = win::VARIABLE_PITCH | win::FF_SWISS;
    std::strcpy(description.lfFaceName, "Arial");
    return win::CreateFontIndirectA(&description);
}

}  // namespace

// For a client of 200 by 120 the font height is 12, the lamp radius 5 and the pivot (100, 100).
// The width would allow a radius of 110 and the height 78, so the radius is 78.
FaceLayout LayoutFor(const win::RECT& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int fontHeight = std::clamp(height / 10, 8, 16);
    const int lampRadius = std::clamp(height / 24, 2, 5);
    const int pivotX = client.left + width / 2;
    // The pivot stays above the bottom edge by at least four lamp radii, which leaves the corners
    // below the scale to the lamps.
    const int pivotY = client.bottom - std::max(4 * lampRadius, height / 7);
    // Room for the labels beside the arc's ends and above its top.
    const double halfChord = std::sin(kSweepDegrees / 2.0 * kPi / 180.0);
    const int labelRoom = fontHeight * 5 / 3;
    // The arc's ends lie radius times sin 45 degrees to each side of the pivot, so the free half
    // width is divided by that sine.
    const int byWidth = static_cast<int>((width / 2 - labelRoom - 2) / halfChord);
    const int byHeight = pivotY - client.top - labelRoom - 2;
    // The floor of 4 keeps the radius positive in a tiny or empty client, where the room computed
    // above can be negative; the needle is then still 2 pixels long.
    return {pivotX, pivotY, std::max(4, std::min(byWidth, byHeight)), fontHeight, lampRadius};
}

win::POINT PointOnScale(const FaceLayout& layout, double fraction, int distance) {
    // Fraction 0.5 gives 90 degrees, straight up from the pivot. Client y grows downward, so the
    // sine is subtracted below while the cosine is added.
    const double radians = (kStartDegrees - kSweepDegrees * fraction) * kPi / 180.0;
    return {layout.pivotX + static_cast<win::LONG>(std::lround(distance * std::cos(radians))),
            layout.pivotY - static_cast<win::LONG>(std::lround(distance * std::sin(radians)))};
}

// Centred on the mark's line, just outside the arc.
win::POINT LabelCentre(const FaceLayout& layout, int mark) {
    return PointOnScale(layout, MarkFraction(mark), layout.radius + 2 + layout.fontHeight * 2 / 3);
}

// Rounding to the tip's pixel makes close readings compare equal. With a radius of 78 the tip
// travels about 119 pixels, so on a scale of 0 to 2000 one unit usually leaves the drawing
// unchanged.
NeedleDrawing NeedleDrawingFor(const win::RECT& client, const MeterReading& reading) {
    const FaceLayout layout = LayoutFor(client);
    const NeedlePosition position = PositionOf(reading);
    return {PointOnScale(layout, position.fraction, NeedleTipDistance(layout)), position.state};
}

win::RECT NeedleChangeArea(const win::RECT& client, const NeedleDrawing& before,
                           const NeedleDrawing& after) {
    const FaceLayout layout = LayoutFor(client);
    // The needle's pen is 2 pixels wide and the hub round the pivot; a pixel more for rounding.
    const int hub = HubRadius(layout) + 2;
    win::RECT area{layout.pivotX - hub, layout.pivotY - hub, layout.pivotX + hub + 1,
                   layout.pivotY + hub + 1};
    // A straight needle lies within the box around its two ends, so joining the hub's box with a 5
    // by 5 box at each tip encloses the old and the new needle.
    for (const win::POINT& tip : {before.tip, after.tip}) {
        const win::RECT needle{tip.x - 2, tip.y - 2, tip.x + 3, tip.y + 3};
        win::UnionRect(&area, &area, &needle);
    }
    if (before.state != after.state) {
        const int margin = LampMargin(layout);
        // The strip spans the full width because a change from Under to Over alters both corners.
        // With a lamp radius of 5 it is 15 pixels high.
        const win::RECT lamps{client.left, client.bottom - 2 * margin - 1, client.right,
                              client.bottom};
        win::UnionRect(&area, &area, &lamps);
    }
    win::IntersectRect(&area, &area, &client);
    return area;
}

NeedlePosition PositionOf(const MeterReading& reading) {
    // This test also catches an empty or reversed range before the division below. Over cannot
    // result from such a range; a value equal to the minimum counts as Within.
    if (reading.maximum <= reading.minimum || reading.value <= reading.minimum) {
        return {0.0, reading.value < reading.minimum ? RangeState::Under : RangeState::Within};
    }
    if (reading.value > reading.maximum) {
        return {1.0, RangeState::Over};
    }
    // The differences are taken in 64 bits because a range such as INT_MIN to INT_MAX overflows an
    // int. A value of 500 in 0 to 2000 gives 0.25.
    const auto offset = static_cast<std::int64_t>(reading.value) - reading.minimum;
    const auto span = static_cast<std::int64_t>(reading.maximum) - reading.minimum;
    return {static_cast<double>(offset) / static_cast<double>(span), RangeState::Within};
}

void DrawMeterFace(win::HDC dc, const win::RECT& client, const ScaleDescription& scale,
                   const MeterReading& reading) {
    // The saved state lets the selections below go without keeping the old handles; RestoreDC
    // brings them all back.
    const int saved = win::SaveDC(dc);
    const win::HBRUSH dial = win::CreateSolidBrush(kDial);
    win::FillRect(dc, &client, dial);
    win::DeleteObject(dial);

    const FaceLayout layout = LayoutFor(client);
    const win::HFONT font = LabelFont(layout.fontHeight);
    win::SelectObject(dc, font);
    win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
    win::SetTextColor(dc, kInk);
    win::SetBkMode(dc, win::TRANSPARENT);

    DrawScale(dc, layout, scale);
    const NeedlePosition position = PositionOf(reading);
    DrawRangeLamps(dc, client, layout, position.state);
    // The needle goes last so that it passes over the unit text and the scale.
    DrawNeedle(dc, layout, position.fraction);

    win::RestoreDC(dc, saved);
    // The font can be deleted only after RestoreDC has taken it out of the context.
    win::DeleteObject(font);
}

}  // namespace anamtr
