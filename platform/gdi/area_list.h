// A few rectangles that together hold every pixel added to them: what a window canvas has drawn
// on, or what a display has still to show of a window. A few rather than one, so that two labels
// far apart on a panel, or the edges of a window's frame, do not take in everything between
// them. Two that hold no more pixels as one than apart become one; past a handful, a new one
// joins the rectangle it enlarges least.
#pragma once

#include <cstddef>
#include <vector>

#include "win/base.h"

namespace win::gdi {

class AreaList {
  public:
    void Add(const RECT& area);
    // Adds area cut to bounds; nothing when that leaves nothing.
    void Add(const RECT& area, const RECT& bounds);
    bool Empty() const { return rects.empty(); }
    // Whether one of the rectangles holds every pixel of area.
    bool Holds(const RECT& area) const;
    const std::vector<RECT>& Rects() const { return rects; }
    // Hands the rectangles over and starts afresh.
    std::vector<RECT> Take();

  private:
    static constexpr std::size_t kMaxRects = 8;
    void Merge(RECT area);

    std::vector<RECT> rects;
};

}  // namespace win::gdi
