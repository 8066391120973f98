// A shared reference to a Cairo surface: the drawing objects, the recorded operations and the
// device contexts hold the same pixels without copying them, and the surface lives as long as
// any of them needs it.
#pragma once

#include <cairo.h>

#include <utility>

namespace win::gdi {

class SurfaceRef {
  public:
    SurfaceRef() = default;
    // Takes over the caller's reference (as returned by cairo_*_surface_create).
    static SurfaceRef Adopt(cairo_surface_t* surface) { return SurfaceRef(surface); }
    // An image surface of that size and format; empty when Cairo cannot make it.
    static SurfaceRef CreateImage(cairo_format_t format, int width, int height);

    SurfaceRef(const SurfaceRef& other) : surface(other.surface) {
        if (surface != nullptr) {
            cairo_surface_reference(surface);
        }
    }
    SurfaceRef(SurfaceRef&& other) noexcept : surface(std::exchange(other.surface, nullptr)) {}
    SurfaceRef& operator=(SurfaceRef other) noexcept {
        std::swap(surface, other.surface);
        return *this;
    }
    ~SurfaceRef() {
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
    }

    cairo_surface_t* get() const { return surface; }
    explicit operator bool() const { return surface != nullptr; }

    int Width() const;
    int Height() const;
    // Image data, 32 bits a pixel; null for a surface that is not an image.
    unsigned char* Data() const;
    int Stride() const;

  private:
    explicit SurfaceRef(cairo_surface_t* adopted) : surface(adopted) {}
    cairo_surface_t* surface = nullptr;
};

}  // namespace win::gdi
