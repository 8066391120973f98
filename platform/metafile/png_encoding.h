// PNG files of Cairo image surfaces, in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/surface_ref.h"

namespace win::metafile {

// Empty when Cairo cannot encode the surface.
std::vector<std::uint8_t> EncodePng(const gdi::SurfaceRef& image);

}  // namespace win::metafile
