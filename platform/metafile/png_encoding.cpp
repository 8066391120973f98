/*
 * Encodes a Cairo surface as PNG by letting Cairo stream its output into a byte vector.
 */
#include "metafile/png_encoding.h"

namespace win::metafile {

namespace {

// Cairo may call this several times for one image; closure is the vector in EncodePng, and each
// chunk goes at its end.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const gdi::SurfaceRef& image) {
    std::vector<std::uint8_t> bytes;
    // On failure the bytes already appended are dropped, so no partial PNG is returned.
    if (!image ||
        cairo_surface_write_to_png_stream(image.get(), Append, &bytes) != CAIRO_STATUS_SUCCESS) {
        return {};
    }
    return bytes;
}

}  // namespace win::metafile
