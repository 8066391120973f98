// One solid GDI brush, owned for the object's life; fixed once made.
#pragma once

#include "toolkit/core/toolkit_object.h"
#include "win/gdi.h"

namespace toolkit {

class Brush : public ToolkitObject {
  public:
    explicit Brush(win::COLORREF colour);
    ~Brush() override;

    win::HBRUSH GetHandle() const { return brushHandle; }

  private:
    win::HBRUSH brushHandle;
};

}  // namespace toolkit
