// The parts of a top-level window (window coordinates) whose pixels the screen has not been shown
// yet: what paints drew and exposures uncovered since the window was last presented. A few
// rectangles rather than one, so that two labels far apart on a panel do not send everything
// between them; rectangles that overlap become one, and past a handful the new one joins the
// rectangle it enlarges least.
#pragma once

#include <cstddef>
#include <vector>

#include "win/base.h"

namespace win::display {

class DamageList {
  public:
    // Adds area cut to bounds (the window's extent); nothing when that leaves nothing.
    void Add(const RECT& area, const RECT& bounds);
    bool Empty() const { return rects.empty(); }
    const std::vector<RECT>& Rects() const { return rects; }
    // Hands the rectangles over and starts afresh.
    std::vector<RECT> Take();

  private:
    static constexpr std::size_t kMaxRects = 8;
    void Merge(RECT area);

    std::vector<RECT> rects;
};

}  // namespace win::display
