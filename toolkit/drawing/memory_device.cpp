#include "toolkit/drawing/memory_device.h"

namespace toolkit {

MemoryDevice::MemoryDevice(int width, int height)
    : DrawingDevice(KindMemoryDevice),
      screenContext(win::CreateDCA("DISPLAY", nullptr, nullptr, nullptr)),
      bitmap(win::CreateCompatibleBitmap(screenContext, width, height)) {
    SetHandle(win::CreateCompatibleDC(screenContext));
    win::SelectObject(GetHandle(), bitmap);
}

// The bitmap is still selected when the memory context goes, which releases it first.
MemoryDevice::~MemoryDevice() {
    win::DeleteDC(GetHandle());
    win::DeleteObject(bitmap);
    win::DeleteDC(screenContext);
}

}  // namespace toolkit
