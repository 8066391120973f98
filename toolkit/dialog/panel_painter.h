// The sunken panels and etched lines that the toolkit's dialogs paint over their empty static
// items 1000, 1001, ...: a tall item becomes a face-coloured panel with a dark top and left edge
// and a light right and bottom edge; an item at most 3 pixels high an etched horizontal line
// along its bottom.
#pragma once

#include "win/gdi.h"

namespace toolkit {

struct PanelTools {
    win::HBRUSH face;
    win::HPEN shadow;
    win::HPEN highlight;
};

// The item's rectangle in the dialog's client coordinates, from both window rectangles on the
// screen and the dialog's frame and caption sizes.
win::RECT PanelRectangle(const win::RECT& dialogWindow, const win::RECT& itemWindow);

// Draws one panel clipped to where it meets the paint rectangle, and puts the context's brush
// and pen back.
void DrawPanel(win::HDC dc, const win::RECT& panel, const win::RECT& paint,
               const PanelTools& tools);

}  // namespace toolkit
