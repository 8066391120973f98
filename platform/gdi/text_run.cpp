/*
 * Turns an alignment and a start point into a baseline origin, then records the text or draws it
 * as one operation. The shifts are worked out along and across the baseline and only then turned
 * into device x and y, so upright and rotated text share the same path. The position moves last,
 * and also for empty text.
 */
#include "gdi/text_run.h"

#include <cmath>

#include "gdi/resolved_font.h"

namespace win::gdi {

namespace {

// Upright text lies on whole pixels, and so do its corners: those need no rounding call.
LONG RoundToLong(double value) {
    const auto whole = static_cast<long>(value);
    if (static_cast<double>(whole) == value) {
        return static_cast<LONG>(whole);
    }
    return static_cast<LONG>(std::lround(value));
}

double HorizontalShift(UINT align, int width) {
    // TA_CENTER contains the TA_RIGHT bit, so it is compared in full and tested first; otherwise
    // centred text would be taken as right-aligned. The half is a whole number: width 7 shifts by
    // -3.
    if ((align & TA_CENTER) == TA_CENTER) {
        return -(width / 2);
    }
    if ((align & TA_RIGHT) != 0) {
        return -width;
    }
    return 0;
}

double VerticalShift(UINT align, const TEXTMETRICA& metrics) {
    // TA_BASELINE contains the TA_BOTTOM bit, so it too has to be tested first.
    if ((align & TA_BASELINE) == TA_BASELINE) {
        return 0;
    }
    if ((align & TA_BOTTOM) != 0) {
        return -metrics.tmDescent;
    }
    return metrics.tmAscent;
}

}  // namespace

bool DrawTextRun(DeviceContext& dc, int x, int y, const char* text, std::size_t length,
                 UINT align) {
    std::shared_ptr<const ResolvedFont> font = dc.Font();
    if (font == nullptr) {
        return false;
    }
    DcState& state = dc.State();
    const bool updatePosition = (align & TA_UPDATECP) != 0;
    const POINT start = updatePosition ? state.position : POINT{x, y};
    const int width = font->TextWidth(text, length);
    const TEXTMETRICA& metrics = font->Metrics();
    // Along the baseline (ux, uy), and down across it.
    const double ux = font->BaselineX();
    const double uy = font->BaselineY();
    // The baseline direction turned a quarter: upright text has (1, 0) and down (0, 1); at an
    // escapement of 90 degrees the baseline is (0, -1) and down is (1, 0).
    const double downX = -uy;
    const double downY = ux;
    const double along = HorizontalShift(align, width);
    const double down = VerticalShift(align, metrics);
    const POINT deviceStart = dc.ToDevice(start.x, start.y);
    const double originX = deviceStart.x + along * ux + down * downX;
    const double originY = deviceStart.y + along * uy + down * downY;

    if (length > 0 && dc.Recorder() != nullptr) {
        dc.Recorder()->Text({x, y}, {text, length});
    } else if (length > 0) {
        DrawOp op = dc.NewOp(OpKind::Text);
        op.text.assign(text, length);
        op.originX = originX;
        op.originY = originY;
        op.textColor = state.textColor;
        // Back from the baseline to the top of the cell, whatever the vertical alignment was. The
        // four points then go round the cell from the text's start along its top.
        const double topX = originX - metrics.tmAscent * downX;
        const double topY = originY - metrics.tmAscent * downY;
        const double cell = metrics.tmHeight;
        op.points = {{RoundToLong(topX), RoundToLong(topY)},
                     {RoundToLong(topX + width * ux), RoundToLong(topY + width * uy)},
                     {RoundToLong(topX + width * ux + cell * downX),
                      RoundToLong(topY + width * uy + cell * downY)},
                     {RoundToLong(topX + cell * downX), RoundToLong(topY + cell * downY)}};
        // Last: metrics is the font's, which the operation keeps alive from here on.
        op.font = std::move(font);
        dc.Draw(std::move(op));
    }
    if (updatePosition) {
        // Left-aligned text moves on by its width, right-aligned text moves back by it and centred
        // text stays: upright from x 100 with width 30, that gives 130, 70 or 100.
        const double advance = (align & TA_CENTER) == TA_CENTER ? 0
                               : (align & TA_RIGHT) != 0        ? -width
                                                                : width;
        dc.SetPosition(
            {start.x + RoundToLong(advance * ux), start.y + RoundToLong(advance * uy)});
    }
    return true;
}

}  // namespace win::gdi
