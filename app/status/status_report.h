// The printed status report: one page with what the panel shows at that moment, read from its
// fields (the template's sample texts too, before any datagram), in the page's own font, the
// lines at multiples of a sixtieth of the page height.
#pragma once

#include "datagram/status_panel.h"

namespace toolkit {
class DrawingDevice;
}

namespace quorvel {

// Draws the report's lines on the page, whose extent is already set.
void DrawStatusReport(StatusPanel& panel, toolkit::DrawingDevice& page);

}  // namespace quorvel
