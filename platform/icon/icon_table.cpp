/*
 * Keeps each icon as a set of pictures in one handle table that the functions here share. Creation
 * drops empty pictures and refuses an icon left with none, so the lookup by size can start from
 * the first picture unchecked. The straight-pixel form builds on that lookup and undoes the
 * premultiplication pixel by pixel. Nothing here removes an entry, so a handle stays good once
 * given out.
 */
#include "icon/icon_table.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "handles/handle_table.h"

namespace win::icon {

namespace {

struct IconObject {
    std::vector<gdi::SurfaceRef> pictures;
};

handles::HandleTable<IconObject>& Icons() {
    static handles::HandleTable<IconObject> table(handles::HandleKind::Icon);
    return table;
}

// Cairo keeps colours multiplied by their alpha; desktops want them whole.
std::uint32_t Unpremultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    // Alpha 0 would divide by zero below, and full alpha needs no change.
    if (alpha == 0 || alpha == 0xFF) {
        return alpha == 0 ? 0 : pixel;
    }
    std::uint32_t result = alpha << 24;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t channel = (pixel >> shift) & 0xFF;
        // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. The cap keeps a channel larger than its alpha from spilling into its neighbour.
        result |= std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha) << shift;
    }
    return result;
}

}  // namespace

HICON CreateIconFromPictures(std::vector<gdi::SurfaceRef> pictures) {
    std::erase_if(pictures, [](const gdi::SurfaceRef& picture) { return !picture; });
    if (pictures.empty()) {
        return nullptr;
    }
    return handles::ToHandle<HICON>(
        Icons().Add(std::make_unique<IconObject>(IconObject{std::move(pictures)})));
}

gdi::SurfaceRef IconPicture(HICON icon, int size) {
    const IconObject* object = Icons().Find(handles::FromHandle(icon));
    if (object == nullptr) {
        return {};
    }
    const gdi::SurfaceRef* best = &object->pictures.front();
    for (const gdi::SurfaceRef& picture : object->pictures) {
        const int distance = std::abs(picture.Width() - size);
        const int bestDistance = std::abs(best->Width() - size);
        // With widths 32 and 16 and size 24, both are 8 away and the 32 wins in either order.
        if (distance < bestDistance ||
            (distance == bestDistance && picture.Width() > best->Width())) {
            best = &picture;
        }
    }
    return *best;
}

StraightPicture IconStraightPicture(HICON icon, int size) {
    const gdi::SurfaceRef picture = IconPicture(icon, size);
    if (!picture) {
        return {};
    }
    // Cairo may hold drawing back, so it must be flushed before the pixels are read straight from
    // memory.
    cairo_surface_flush(picture.get());
    StraightPicture straight{picture.Width(), picture.Height(), {}};
    straight.argb.reserve(static_cast<std::size_t>(straight.width) *
                          static_cast<std::size_t>(straight.height));
    for (int y = 0; y < straight.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            picture.Data() + static_cast<std::ptrdiff_t>(y) * picture.Stride());
        for (int x = 0; x < straight.width; ++x) {
            straight.argb.push_back(Unpremultiplied(row[x]));
        }
    }
    return straight;
}

// Empty means the handle names no icon, since none is stored without a picture; DestroyIcon relies
// on this.
std::vector<int> IconSizes(HICON icon) {
    std::vector<int> sizes;
    if (const IconObject* object = Icons().Find(handles::FromHandle(icon))) {
        for (const gdi::SurfaceRef& picture : object->pictures) {
            sizes.push_back(picture.Width());
        }
    }
    return sizes;
}

}  // namespace win::icon
