// A drawing device over a memory context with a bitmap of its own, white to begin with, whose
// pixels a test reads back.
#pragma once

#include "toolkit/drawing/drawing_device.h"
#include "win/gdi.h"

namespace toolkit_test {

class BitmapDevice : public toolkit::DrawingDevice {
  public:
    BitmapDevice(int width, int height)
        : DrawingDevice(toolkit::KindMemoryDevice),
          dc(win::CreateCompatibleDC(nullptr)),
          bitmap(win::CreateBitmap(width, height, 1, 32, nullptr)) {
        SetHandle(dc);
        original = win::SelectObject(dc, bitmap);
        const win::RECT all{0, 0, width, height};
        win::FillRect(dc, &all,
                      reinterpret_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    }
    ~BitmapDevice() override {
        win::SelectObject(dc, original);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
    }

    win::COLORREF Pixel(int x, int y) { return win::GetPixel(dc, x, y); }

  private:
    win::HDC dc;
    win::HBITMAP bitmap;
    win::HGDIOBJ original = nullptr;
};

}  // namespace toolkit_test
