// Icons: pictures with transparency at one or more sizes, named by HICON. Icons loaded from a
// module or the platform's stock are shared: they live as long as the program.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/surface_ref.h"
#include "win/base.h"

namespace win::icon {

// An icon from its pictures (premultiplied ARGB32 images, any sizes); null when there are none.
HICON CreateIconFromPictures(std::vector<gdi::SurfaceRef> pictures);

// The icon's picture that suits size pixels best (the nearest size, the larger on a tie); empty
// for a handle that is no icon.
gdi::SurfaceRef IconPicture(HICON icon, int size);

// The picture nearest size as straight (not premultiplied) 0xAARRGGBB pixels, row by row from the
// top, with its width; nothing for a handle that is no icon. What desktops take window icons as.
struct StraightPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};
StraightPicture IconStraightPicture(HICON icon, int size);

// The sizes the icon holds, for backends that hand every size to the desktop.
std::vector<int> IconSizes(HICON icon);

}  // namespace win::icon
