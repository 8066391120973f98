/*
 * Turns a range, page and position into the rectangles of a scroll bar, and a thumb's place in
 * pixels back into a position. LayOutScrollBar works inward from the client rectangle: arrows,
 * then track, thumb and the track on either side. The layout keeps a copy of the state, so PartAt
 * and PositionForThumbAt need nothing else, but it must be made anew when the state or size
 * changes. A range given backwards is read with its ends swapped.
 */
#include "controls/scroll_bar_geometry.h"

#include <algorithm>

namespace win::controls {

namespace {

constexpr int kMinimumThumb = 8;

// Builds a rectangle from a span along the bar and the bar's full width across it.
RECT Span(const RECT& client, bool vertical, int from, int to) {
    return vertical ? RECT{client.left, from, client.right, to}
                    : RECT{from, client.top, to, client.bottom};
}

}  // namespace

int ScrollState::MaxPosition() const {
    const int low = std::min(minimum, maximum);
    const int high = std::max(minimum, maximum);
    if (page == 0) {
        return high;
    }
    // Range 0 to 100 with page 10 gives 91, so the last page shows 91 to 100. A page larger than
    // the range would fall below the low end and is held there; 64 bits keep the subtraction from
    // overflowing.
    const long long last = static_cast<long long>(high) - static_cast<long long>(page) + 1;
    return static_cast<int>(std::max<long long>(low, last));
}

// MaxPosition is at least the low end, as std::clamp requires of its bounds.
void ScrollState::Clamp() {
    position = std::clamp(position, std::min(minimum, maximum), MaxPosition());
}

ScrollPart ScrollBarLayout::PartAt(POINT point) const {
    const struct {
        const RECT& area;
        ScrollPart part;
    } parts[] = {{lineUp, ScrollPart::LineUp},
                 {lineDown, ScrollPart::LineDown},
                 {thumb, ScrollPart::Thumb},
                 {pageUp, ScrollPart::PageUp},
                 {pageDown, ScrollPart::PageDown}};
    for (const auto& candidate : parts) {
        // PtInRect leaves out the right and bottom edges, so a border shared by two parts belongs
        // to one of them, and empty parts are not hit.
        if (PtInRect(&candidate.area, point) != FALSE) {
            return candidate.part;
        }
    }
    return ScrollPart::None;
}

int ScrollBarLayout::PositionForThumbAt(int start) const {
    const int low = std::min(state.minimum, state.maximum);
    const int room = trackLength - thumbLength;
    if (!HasThumb() || room <= 0) {
        return low;
    }
    // A pointer dragged past either end of the track holds the thumb at that end.
    const int along = std::clamp(start - trackStart, 0, room);
    const long long span = static_cast<long long>(state.MaxPosition()) - low;
    // Rounded to the nearest position, so a thumb put back where it was keeps its position.
    return low + static_cast<int>((span * along + room / 2) / room);
}

ScrollBarLayout LayOutScrollBar(const RECT& client, bool vertical, const ScrollState& state,
                                int shownPosition) {
    ScrollBarLayout layout;
    layout.vertical = vertical;
    layout.state = state;
    const int start = vertical ? client.top : client.left;
    const int end = vertical ? client.bottom : client.right;
    const int length = std::max(end - start, 0);
    const int thickness = vertical ? client.right - client.left : client.bottom - client.top;
    // On a short bar the arrows share the length: 20 long and 16 thick gives two of 10 and no
    // track.
    const int arrow = std::min(thickness, length / 2);
    layout.lineUp = Span(client, vertical, start, start + arrow);
    layout.lineDown = Span(client, vertical, end - arrow, end);
    layout.trackStart = start + arrow;
    layout.trackLength = std::max(length - 2 * arrow, 0);
    const int trackEnd = layout.trackStart + layout.trackLength;
    const int low = std::min(state.minimum, state.maximum);
    const int high = std::max(state.minimum, state.maximum);
    const long long range = static_cast<long long>(high) - low + 1;
    int thumb = 0;
    if (high > low && layout.trackLength > 0) {
        // Page to range as thumb to track: a track of 168, page 10 and range 0 to 100 give 1680 /
        // 101 = 16.
        thumb = state.page == 0
                    ? thickness
                    : static_cast<int>(std::min<long long>(
                          layout.trackLength,
                          layout.trackLength * static_cast<long long>(state.page) / range));
        thumb = std::max(thumb, kMinimumThumb);
        if (thumb >= layout.trackLength || state.MaxPosition() <= low) {
            // No room to move a thumb, or a page that shows everything.
            thumb = 0;
        }
    }
    layout.thumbLength = thumb;
    if (thumb == 0) {
        // The two track parts together still cover the whole track when there is no thumb.
        layout.pageUp = Span(client, vertical, layout.trackStart, trackEnd);
        layout.pageDown = Span(client, vertical, trackEnd, trackEnd);
        return layout;
    }
    const int room = layout.trackLength - thumb;
    const long long span = static_cast<long long>(state.MaxPosition()) - low;
    // A position being dragged is not clamped when the range changes, so it is done here.
    const long long shown = std::clamp<long long>(shownPosition, low, state.MaxPosition()) - low;
    // With 152 pixels of room and positions 0 to 91, position 46 lies at 6992 / 91 = 76;
    // PositionForThumbAt turns 76 back into 46.
    const int offset = span > 0 ? static_cast<int>(shown * room / span) : 0;
    const int thumbStart = layout.trackStart + offset;
    layout.pageUp = Span(client, vertical, layout.trackStart, thumbStart);
    layout.thumb = Span(client, vertical, thumbStart, thumbStart + thumb);
    layout.pageDown = Span(client, vertical, thumbStart + thumb, trackEnd);
    return layout;
}

}  // namespace win::controls
