// A drawing device over an off-screen bitmap compatible with the display, from which CopyBits
// or StretchBits copy to another device. Its extent stays empty: callers know the bitmap's size.
#pragma once

#include "toolkit/drawing/drawing_device.h"
#include "win/gdi.h"

namespace toolkit {

class MemoryDevice : public DrawingDevice {
  public:
    MemoryDevice(int width, int height);
    ~MemoryDevice() override;

  private:
    win::HDC screenContext;
    win::HBITMAP bitmap;
};

}  // namespace toolkit
