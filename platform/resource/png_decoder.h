// PNG images, as icon files keep their large images (128 and 256 pixels). Read with libpng; any
// colour type and depth comes out as 8-bit ARGB with straight alpha. Malformed bytes, and
// pictures larger than an icon's 256 pixels, give nothing.
#pragma once

#include <optional>
#include <span>

#include "resource/image.h"
#include "win/base.h"

namespace win::resource {

bool IsPng(std::span<const BYTE> bytes);

std::optional<Image> DecodePng(std::span<const BYTE> bytes);

}  // namespace win::resource
