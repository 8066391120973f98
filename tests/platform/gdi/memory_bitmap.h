// A memory device context with its own bitmap, filled white, for tests that read back pixels.
#pragma once

#include "win/gdi.h"

namespace gdi_test {

// Pairs a memory device context with a bitmap it owns, so that a test can draw through dc and read
// the result back with At.
class MemoryBitmap {
  public:
    MemoryBitmap(int width, int height, win::COLORREF fill = win::RGB(255, 255, 255))
        : dc(win::CreateCompatibleDC(nullptr)),
          bitmap(win::CreateCompatibleBitmap(dc, width, height)),
          previous(win::SelectObject(dc, bitmap)) {
        const win::RECT all{0, 0, width, height};
        win::HBRUSH brush = win::CreateSolidBrush(fill);
        win::FillRect(dc, &all, brush);
        win::DeleteObject(brush);
    }
    ~MemoryBitmap() {
        // A bitmap still selected into a context cannot be deleted, so the earlier one goes back
        // in first.
        win::SelectObject(dc, previous);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    win::COLORREF At(int x, int y) const { return win::GetPixel(dc, x, y); }

    // Initialised in declaration order: bitmap needs dc, and previous needs both.
    win::HDC dc;
    win::HBITMAP bitmap;
    win::HGDIOBJ previous;
};

}  // namespace gdi_test
