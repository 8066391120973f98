// Colours as 32-bit Cairo image pixels (0xAARRGGBB in the machine's byte order) and back.
#pragma once

#include <cstdint>

#include "win/base.h"

namespace win::gdi {

inline std::uint32_t PixelOf(COLORREF color) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

inline COLORREF ColorOf(std::uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
               static_cast<BYTE>(pixel));
}

}  // namespace win::gdi
