// Where the parts of a scroll bar lie for its range, page and position, and which position a
// thumb dragged to a place stands for. Painting, hit-testing and dragging all read this one
// layout, so what is drawn is what is hit.
#pragma once

#include "win/user.h"

namespace win::controls {

struct ScrollState {
    int minimum = 0;
    int maximum = 100;
    UINT page = 0;  // 0: a square thumb
    int position = 0;

    // The highest position: with a page, the one that shows the last page whole.
    int MaxPosition() const;
    void Clamp();
};

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarLayout {
    RECT lineUp{};
    RECT pageUp{};
    RECT thumb{};  // empty when there is no room or nothing to scroll
    RECT pageDown{};
    RECT lineDown{};
    bool vertical = true;
    int trackStart = 0;
    int trackLength = 0;
    int thumbLength = 0;
    ScrollState state;

    bool HasThumb() const { return thumbLength > 0; }
    int ThumbStart() const { return vertical ? thumb.top : thumb.left; }
    ScrollPart PartAt(POINT point) const;
    // The position whose thumb starts at start (along the bar), within the range.
    int PositionForThumbAt(int start) const;
};

ScrollBarLayout LayOutScrollBar(const RECT& client, bool vertical, const ScrollState& state,
                                int shownPosition);

}  // namespace win::controls
