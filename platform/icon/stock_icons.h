// The platform's own pictures for the stock icons (IDI_*): an application window, a stop sign, a
// question mark, an exclamation mark and an information sign.
#pragma once

#include "gdi/surface_ref.h"
#include "win/base.h"

namespace win::icon {

// The stock icon's picture at size pixels; empty for an id that names no stock icon.
gdi::SurfaceRef DrawStockIcon(UINT_PTR id, int size);

}  // namespace win::icon
