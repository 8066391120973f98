/*
 * Wraps Cairo's image-surface calls so that an empty reference answers zero or null instead of
 * handing Cairo a null surface.
 */
#include "gdi/surface_ref.h"

namespace win::gdi {

SurfaceRef SurfaceRef::CreateImage(cairo_format_t format, int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    // Cairo reports failure through an error surface, not a null pointer, so the status is checked
    // and that surface released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    return Adopt(surface);
}

int SurfaceRef::Width() const {
    return surface != nullptr ? cairo_image_surface_get_width(surface) : 0;
}

int SurfaceRef::Height() const {
    return surface != nullptr ? cairo_image_surface_get_height(surface) : 0;
}

unsigned char* SurfaceRef::Data() const {
    return surface != nullptr ? cairo_image_surface_get_data(surface) : nullptr;
}

int SurfaceRef::Stride() const {
    return surface != nullptr ? cairo_image_surface_get_stride(surface) : 0;
}

}  // namespace win::gdi
