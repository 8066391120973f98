// The abstract base of everything the toolkit draws on: it keeps the device's drawing extent
// and hands out the device context the drawing operations act on.
#pragma once

#include "toolkit/core/toolkit_object.h"
#include "win/base.h"

namespace toolkit {

class DrawingArea : public ToolkitObject {
  public:
    // The device context to draw on now; empty when there is none. Not virtual: a plot's trace
    // asks for it with each of its hundreds of segments per paint.
    win::HDC GetHandle() const { return context; }

    void SetExtent(int left, int top, int right, int bottom);
    win::RECT GetExtent() const { return extent; }
    int Width() const { return extent.right - extent.left; }
    int Height() const { return extent.bottom - extent.top; }

  protected:
    // The concrete device passes its own kind through.
    explicit DrawingArea(ObjectKind objectKind) : ToolkitObject(objectKind) {}
    // The concrete device says which context its drawing goes to.
    void SetHandle(win::HDC handle) { context = handle; }

  private:
    win::RECT extent{};
    win::HDC context = nullptr;
};

}  // namespace toolkit
