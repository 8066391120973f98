// Copies parts of a window's canvas image (CAIRO_FORMAT_RGB24: one 32-bit 0x00RRGGBB word a
// pixel) into its X window with plain XPutImage requests. Where the screen's visual keeps its
// pixels as the image does (24 bits deep, red, green and blue in bytes from high to low), the
// request is made straight from the image's memory; any other true-colour visual gets the pixels
// of each part converted first.
//
// Not cairo-xlib: for each upload it keeps shared-memory segments of the upload's size, about as
// large as the window's whole image again and never given back, for every window ever shown.
#pragma once

#include <X11/Xlib.h>
#include <cairo.h>

#include "win/base.h"

#include "display/x11/x11_connection.h"

namespace win::display::x11 {

class ImageWriter {
  public:
    ImageWriter(Connection& connection, Window window);
    ~ImageWriter();

    ImageWriter(const ImageWriter&) = delete;
    ImageWriter& operator=(const ImageWriter&) = delete;

    // Copies area (window coordinates, within the image) of the image to the same place of the
    // window.
    void Put(cairo_surface_t* image, const RECT& area);

  private:
    void PutConverted(const unsigned char* data, int stride, const RECT& area);

    ::Display* display;
    Visual* visual;
    int depth;
    Window window;
    GC gc;
    bool sameLayout;
};

}  // namespace win::display::x11
