/*
 * Creates the solid brush on construction and deletes it on destruction.
 */
#include "toolkit/drawing/brush.h"

namespace toolkit {

Brush::Brush(win::COLORREF colour)
    : ToolkitObject(KindBrush), brushHandle(win::CreateSolidBrush(colour)) {}

Brush::~Brush() {
    win::DeleteObject(brushHandle);
}

}  // namespace toolkit
