/*
 * Stores the extent from which Width and Height are derived.
 */
#include "toolkit/drawing/drawing_area.h"

namespace toolkit {

void DrawingArea::SetExtent(int left, int top, int right, int bottom) {
    extent = {left, top, right, bottom};
}

}  // namespace toolkit
