// A window's update region: the part of its client area that waits for WM_PAINT. It is kept as
// one bounding rectangle, so a repaint may cover a little more than what was invalidated, never
// less; that is all BeginPaint's rcPaint and the paint clip need.
#pragma once

#include "win/user.h"

namespace win::window {

class UpdateRegion {
  public:
    UpdateRegion() = default;
    UpdateRegion(const UpdateRegion& other);
    UpdateRegion& operator=(const UpdateRegion& other);
    ~UpdateRegion();

    // How many regions in the process are not empty: when none is, no window waits for a paint
    // and the queue need not walk the window tree to find one.
    static int NonEmptyCount() { return nonEmpty; }

    bool Empty() const { return empty; }
    // Whether the background is to be erased before the next paint.
    bool NeedsErase() const { return erase; }
    const RECT& Bounds() const { return bounds; }

    // Adds rect (client coordinates), clipped to the client area of the given size.
    void Add(const RECT& rect, int clientWidth, int clientHeight, bool eraseToo);
    // Removes rect; the region only shrinks when rect covers a whole side of it.
    void Subtract(const RECT& rect);
    void Clear();
    void ErasedOrSkipped() { erase = false; }
    void ClipTo(int clientWidth, int clientHeight);

  private:
    void SetEmpty(bool nowEmpty);

    static inline int nonEmpty = 0;
    RECT bounds{};
    bool empty = true;
    bool erase = false;
};

}  // namespace win::window
