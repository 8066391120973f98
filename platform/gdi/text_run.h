// One run of text drawn the platform's way: placed by the alignment against its cell (top,
// baseline or bottom; left, centre or right), on an opaque background cell when the background
// mode says so, in the selected font and text colour. TextOutA and DrawTextA both draw through
// it.
#pragma once

#include <cstddef>

#include "gdi/device_context.h"

namespace win::gdi {

// Draws at (x, y) in logical units, or at the current position when align has TA_UPDATECP, and
// then moves the position on. False when the context has no usable font.
bool DrawTextRun(DeviceContext& dc, int x, int y, const char* text, std::size_t length, UINT align);

}  // namespace win::gdi
