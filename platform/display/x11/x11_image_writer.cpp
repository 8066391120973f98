// The platform's headers come before Xlib's, whose macros (None, Bool, Status) they would trip on.
#include "win/user.h"

#include "display/x11/x11_image_writer.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace win::display::x11 {

namespace {

// Copies a clipped rectangle of an in-memory canvas to the same place in an X window. The
// constructor compares the screen's visual with the constants below once, and Put goes by that
// result: it either wraps the canvas memory in a temporary XImage header and sends it as it is, or
// has PutConverted build a second image pixel by pixel in the visual's own masks. Both ways end in
// XPutImage, through the one graphics context the object holds from construction to destruction.
constexpr unsigned long kRed = 0xFF0000;
constexpr unsigned long kGreen = 0x00FF00;
constexpr unsigned long kBlue = 0x0000FF;
constexpr int kImageDepth = 24;
constexpr int kBitsPerPixel = 32;

// An 8-bit channel as the visual's mask wants it.
unsigned long Channel(std::uint32_t value, unsigned long mask) {
    // For a zero mask countr_zero gives the full width of the type, and a shift by that is
    // undefined.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // A narrower mask keeps the channel's top bits, a wider one gets zeros below. With the mask
    // 0x07E0, shift is 5 and bits is 6: 0xFF >> 2 is 0x3F, and 0x3F << 5 fills the mask.
    const unsigned long scaled = bits <= 8 ? value >> (8 - bits) : value << (bits - 8);
    return (scaled << shift) & mask;
}

// The image's memory as an XImage, which Xlib sends on in whatever byte order the server keeps.
XImage Described(unsigned char* data, int width, int height, int stride) {
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // Only borrowed: the header must not outlive the canvas, nor go to XDestroyImage, which would
    // free cairo's pixels.
    image.data = reinterpret_cast<char*>(data);
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = kBitsPerPixel;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = kBitsPerPixel;
    image.depth = kImageDepth;
    image.bytes_per_line = stride;
    image.bits_per_pixel = kBitsPerPixel;
    image.red_mask = kRed;
    image.green_mask = kGreen;
    image.blue_mask = kBlue;
    // Comes after the fields are set, because Xlib picks the image's access routines from them.
    XInitImage(&image);
    return image;
}

}  // namespace

// sameLayout is computed from depth and visual, so those two must stay declared before it in the
// class.
ImageWriter::ImageWriter(Connection& connection, Window target)
    : display(connection.Xlib()),
      visual(connection.ScreenVisual()),
      depth(DefaultDepth(connection.Xlib(), connection.ScreenNumber())),
      window(target),
      gc(XCreateGC(connection.Xlib(), target, 0, nullptr)),
      sameLayout(depth == kImageDepth && visual->red_mask == kRed &&
                 visual->green_mask == kGreen && visual->blue_mask == kBlue) {}

ImageWriter::~ImageWriter() {
    XFreeGC(display, gc);
}

void ImageWriter::Put(cairo_surface_t* image, const RECT& area) {
    // Cairo may still hold back drawing; the memory is up to date only after the flush.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    RECT clipped{};
    const RECT whole{0, 0, width, height};
    // An area from 90 to 120 on a canvas 100 wide is cut to 90 to 100; one wholly outside sends
    // nothing.
    if (data == nullptr || IntersectRect(&clipped, &area, &whole) == FALSE) {
        return;
    }
    if (!sameLayout) {
        PutConverted(data, stride, clipped);
        return;
    }
    XImage described = Described(data, width, height, stride);
    XPutImage(display, window, gc, &described, clipped.left, clipped.top, clipped.left,
              clipped.top, static_cast<unsigned>(clipped.right - clipped.left),
              static_cast<unsigned>(clipped.bottom - clipped.top));
}

void ImageWriter::PutConverted(const unsigned char* data, int stride, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Created without pixels: the line length 0 lets Xlib work it out, and the allocation below is
    // sized by the result. The image covers the area only, so its own coordinates start at 0.
    XImage* converted = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                     nullptr, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), kBitsPerPixel, 0);
    if (converted == nullptr) {
        return;
    }
    // Taken with malloc because XDestroyImage releases the data with free.
    converted->data = static_cast<char*>(
        std::malloc(static_cast<std::size_t>(converted->bytes_per_line) *
                    static_cast<std::size_t>(height)));
    if (converted->data == nullptr) {
        XDestroyImage(converted);
        return;
    }
    for (int y = 0; y < height; ++y) {
        // stride counts bytes and area.left counts pixels, hence one is added before the cast and
        // the other after it.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + (area.top + y) * stride) + area.left;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            XPutPixel(converted, x, y,
                      Channel((pixel >> 16) & 0xFF, visual->red_mask) |
                          Channel((pixel >> 8) & 0xFF, visual->green_mask) |
                          Channel(pixel & 0xFF, visual->blue_mask));
        }
    }
    XPutImage(display, window, gc, converted, 0, 0, area.left, area.top,
              static_cast<unsigned>(width), static_cast<unsigned>(height));
    XDestroyImage(converted);  // frees the pixels too
}

}  // namespace win::display::x11
