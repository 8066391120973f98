/*
 * Makes a GDI pen on construction and deletes it on destruction.
 */
#include "toolkit/drawing/pen.h"

namespace toolkit {

Pen::Pen(int style, int width, win::COLORREF colour)
    : ToolkitObject(KindPen), penHandle(win::CreatePen(style, width, colour)) {}

Pen::~Pen() {
    win::DeleteObject(penHandle);
}

}  // namespace toolkit
