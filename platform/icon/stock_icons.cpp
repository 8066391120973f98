/*
 * Draws the stock icons as vector shapes with Cairo. The drawing helpers work on a fixed grid of
 * 32 by 32 units, and DrawStockIcon scales that grid to the wanted size before it picks the
 * helpers for the id. The helpers share one Cairo context, so colour, line width and path carry
 * over from one to the next, and later shapes cover earlier ones.
 */
#include "icon/stock_icons.h"

#include <cairo.h>

#include <cmath>

namespace win::icon {

namespace {

// The resource numbers of the stock icons (IDI_*).
enum StockIcon : UINT_PTR {
    kApplication = 32512,
    kHand,
    kQuestion,
    kExclamation,
    kAsterisk,
    kWinLogo,
};

void SetColor(cairo_t* cr, int red, int green, int blue) {
    cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0);
}

// A bold sign centred on the icon, in white or black.
void DrawSign(cairo_t* cr, const char* sign, double centreY, bool white) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, sign, &extents);
    // The bearings are subtracted so that the ink, not the text origin, is centred. A sign 10 wide
    // with bearing 1 starts at 16 - 5 - 1 = 10, and its ink runs from 11 to 21.
    cairo_move_to(cr, 16 - extents.width / 2 - extents.x_bearing,
                  centreY - extents.height / 2 - extents.y_bearing);
    white ? SetColor(cr, 255, 255, 255) : SetColor(cr, 0, 0, 0);
    cairo_show_text(cr, sign);
}

void DrawDisc(cairo_t* cr, int red, int green, int blue) {
    cairo_arc(cr, 16, 16, 14, 0, 2 * M_PI);
    SetColor(cr, red, green, blue);
    // Keeps the path, so that the same circle can be outlined after the fill.
    cairo_fill_preserve(cr);
    SetColor(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void DrawApplication(cairo_t* cr) {
    // At size 32 the half-unit offsets make the one-unit outline cover whole pixels, 3 to 4 on the
    // left. The blue bar then starts at 4, just inside it.
    cairo_rectangle(cr, 3.5, 5.5, 25, 21);
    SetColor(cr, 255, 255, 255);
    cairo_fill_preserve(cr);
    SetColor(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 4, 6, 24, 5);
    SetColor(cr, 0, 0, 128);
    cairo_fill(cr);
}

void DrawStop(cairo_t* cr) {
    DrawDisc(cr, 255, 0, 0);
    SetColor(cr, 255, 255, 255);
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, 22, 22);
    cairo_move_to(cr, 22, 10);
    cairo_line_to(cr, 10, 22);
    cairo_stroke(cr);
}

void DrawExclamation(cairo_t* cr) {
    cairo_move_to(cr, 16, 2);
    cairo_line_to(cr, 30, 28);
    cairo_line_to(cr, 2, 28);
    cairo_close_path(cr);
    SetColor(cr, 255, 255, 0);
    cairo_fill_preserve(cr);
    SetColor(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    DrawSign(cr, "!", 19, false);
}

}  // namespace

gdi::SurfaceRef DrawStockIcon(UINT_PTR id, int size) {
    // The ids run without a gap from 32512 to 32517, so a range check is enough. LoadIconA ends up
    // with a null icon for others.
    if (id < kApplication || id > kWinLogo) {
        return {};
    }
    gdi::SurfaceRef picture = gdi::SurfaceRef::CreateImage(CAIRO_FORMAT_ARGB32, size, size);
    if (!picture) {
        return {};
    }
    cairo_t* cr = cairo_create(picture.get());
    // At size 16 the factor is 0.5, which thins the lines as well: 1.2 units become 0.6 pixels.
    cairo_scale(cr, size / 32.0, size / 32.0);
    switch (id) {
        case kHand:
            DrawStop(cr);
            break;
        case kQuestion:
            DrawDisc(cr, 0, 0, 200);
            DrawSign(cr, "?", 16, true);
            break;
        case kExclamation:
            DrawExclamation(cr);
            break;
        case kAsterisk:
            DrawDisc(cr, 255, 255, 255);
            SetColor(cr, 0, 0, 200);
            DrawSign(cr, "i", 16, false);
            break;
        // Takes both kApplication and kWinLogo.
        default:
            DrawApplication(cr);
            break;
    }
    cairo_destroy(cr);
    cairo_surface_flush(picture.get());
    return picture;
}

}  // namespace win::icon
