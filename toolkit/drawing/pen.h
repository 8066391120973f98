// One GDI pen, owned for the object's life; fixed once made.
#pragma once

#include "toolkit/core/toolkit_object.h"
#include "win/gdi.h"

namespace toolkit {

class Pen : public ToolkitObject {
  public:
    // style is one of the PS_ values, width in logical units.
    Pen(int style, int width, win::COLORREF colour);
    ~Pen() override;

    win::HPEN GetHandle() const { return penHandle; }

  private:
    win::HPEN penHandle;
};

}  // namespace toolkit
