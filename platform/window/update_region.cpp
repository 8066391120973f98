/*
 * Keeps one window's dirty rectangle and, across all regions, the count of those that are not
 * empty. Every change between empty and not empty goes through SetEmpty, including those in
 * copying and destruction; setting the flag directly would put the count out and make the queue
 * miss paints or search for none.
 */
#include "window/update_region.h"

#include <algorithm>

namespace win::window {

// The copy starts out empty so that SetEmpty sees a change and counts it. Otherwise its destructor
// would take away a count that was never added.
UpdateRegion::UpdateRegion(const UpdateRegion& other)
    : bounds(other.bounds), empty(true), erase(other.erase) {
    SetEmpty(other.empty);
}

UpdateRegion& UpdateRegion::operator=(const UpdateRegion& other) {
    bounds = other.bounds;
    erase = other.erase;
    SetEmpty(other.empty);
    return *this;
}

UpdateRegion::~UpdateRegion() {
    SetEmpty(true);
}

void UpdateRegion::SetEmpty(bool nowEmpty) {
    if (nowEmpty != empty) {
        nonEmpty += nowEmpty ? -1 : 1;
        empty = nowEmpty;
    }
}

void UpdateRegion::Add(const RECT& rect, int clientWidth, int clientHeight, bool eraseToo) {
    const RECT client{0, 0, clientWidth, clientHeight};
    RECT clipped{};
    // A rect wholly outside the client area changes nothing, not even the erase flag.
    if (!IntersectRect(&clipped, &rect, &client)) {
        return;
    }
    if (empty) {
        bounds = clipped;
        SetEmpty(false);
    } else {
        // (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0, 60, 60).
        UnionRect(&bounds, &bounds, &clipped);
    }
    // Once asked for, erasing stays due even if later calls do not want it.
    erase = erase || eraseToo;
}

void UpdateRegion::Subtract(const RECT& rect) {
    if (empty) {
        return;
    }
    const bool coversWidth = rect.left <= bounds.left && rect.right >= bounds.right;
    const bool coversHeight = rect.top <= bounds.top && rect.bottom >= bounds.bottom;
    if (coversWidth && coversHeight) {
        Clear();
        return;
    }
    // Cut off a band only when it spans the region; anything else would leave a hole that a
    // rectangle cannot describe, and over-painting is the safe side.
    if (coversWidth) {
        // With bounds (0, 0, 100, 100), removing (0, 0, 100, 30) moves the top to 30, while (0,
        // 40, 100, 60) touches neither end and changes nothing. The second test keeps a rect lying
        // wholly above from moving the top upwards.
        if (rect.top <= bounds.top && rect.bottom > bounds.top) {
            bounds.top = rect.bottom;
        } else if (rect.bottom >= bounds.bottom && rect.top < bounds.bottom) {
            bounds.bottom = rect.top;
        }
    } else if (coversHeight) {
        if (rect.left <= bounds.left && rect.right > bounds.left) {
            bounds.left = rect.right;
        } else if (rect.right >= bounds.right && rect.left < bounds.right) {
            bounds.right = rect.left;
        }
    }
    if (IsRectEmpty(&bounds)) {
        Clear();
    }
}

void UpdateRegion::Clear() {
    bounds = RECT{};
    SetEmpty(true);
    erase = false;
}

void UpdateRegion::ClipTo(int clientWidth, int clientHeight) {
    if (empty) {
        return;
    }
    // Only right and bottom need cutting: Add never lets left or top go below 0.
    bounds.right = std::min(bounds.right, static_cast<LONG>(clientWidth));
    bounds.bottom = std::min(bounds.bottom, static_cast<LONG>(clientHeight));
    if (IsRectEmpty(&bounds)) {
        Clear();
    }
}

}  // namespace win::window
