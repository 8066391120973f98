// Pens, brushes, fonts, bitmaps and regions: creation, description and deletion.
#include <algorithm>
#include <cstring>

#include "gdi/bitmap_pixels.h"
#include "gdi/device_context.h"
#include "gdi/gdi_object.h"
#include "gdi/rect_math.h"
#include "strings/bounded_copy.h"

namespace win {

using gdi::GdiObject;

namespace {

// Cairo's own limit is 32767; this keeps one bitmap within a gigabyte.
constexpr int kMaxBitmapSide = 16384;
// A larger bitmap gives a brush its top-left 8 x 8 pixels alone.
constexpr int kPatternSide = 8;

// Zero is refused here, so a caller that accepts it must raise it to 1 first. The upper limit also
// keeps the byte count of a row, at most 65536, well within an int.
bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide;
}

// The object's stock flag keeps its default of false, so what is added here can be deleted.
template <typename Handle>
Handle Add(GdiObject object) {
    return reinterpret_cast<Handle>(gdi::AddObject(std::move(object)));
}

// An empty surface stands for a failed allocation and becomes a null handle, so callers can pass
// on the result of CreateImage unchecked.
HBITMAP AddBitmap(gdi::SurfaceRef surface) {
    if (!surface) {
        return nullptr;
    }
    return Add<HBITMAP>({gdi::BitmapObject{std::move(surface)}});
}

// Stride counts bytes and may exceed four times the width, so each row has to be addressed afresh
// and not reached by running on from the one before.
std::uint32_t* Row(const gdi::SurfaceRef& surface, int y) {
    return reinterpret_cast<std::uint32_t*>(surface.Data() +
                                            static_cast<std::ptrdiff_t>(y) * surface.Stride());
}

// One-bit rows, padded to 16 bits as the platform lays them out; a set bit is white.
void FillFromMonochrome(const gdi::SurfaceRef& surface, const unsigned char* bits) {
    const int width = surface.Width();
    // Rounded up to whole 16-bit words: a width of 8 takes 2 bytes, a width of 17 takes 4.
    const int rowBytes = (width + 15) / 16 * 2;
    for (int y = 0; y < surface.Height(); ++y) {
        std::uint32_t* row = Row(surface, y);
        const unsigned char* source = bits + static_cast<std::ptrdiff_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            // The highest bit is the leftmost pixel: x = 10 is found in byte 1 under the mask
            // 0x20.
            const bool set = (source[x / 8] & (0x80 >> (x % 8))) != 0;
            row[x] = set ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
}

void FillFromTrueColor(const gdi::SurfaceRef& surface, const unsigned char* bits) {
    const std::size_t rowBytes = static_cast<std::size_t>(surface.Width()) * 4;
    for (int y = 0; y < surface.Height(); ++y) {
        // The caller's rows follow each other without padding while the surface's need not, so
        // they are copied one at a time.
        std::memcpy(Row(surface, y), bits + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface.Width(); ++x) {
            // The caller's top byte can hold anything; the stored pixel is made opaque.
            row[x] |= 0xFF000000u;
        }
    }
}

// The pattern brush's own copy of the bitmap's top-left corner, opaque.
gdi::SurfaceRef PatternTile(const gdi::SurfaceRef& bitmap) {
    // A smaller bitmap gives a smaller tile: 4 x 20 becomes 4 x 8.
    const int width = std::min(bitmap.Width(), kPatternSide);
    const int height = std::min(bitmap.Height(), kPatternSide);
    gdi::SurfaceRef tile = gdi::SurfaceRef::CreateImage(CAIRO_FORMAT_RGB24, width, height);
    if (!tile) {
        return {};
    }
    // Drawing that Cairo still holds back must reach the memory before it is read directly.
    cairo_surface_flush(bitmap.get());
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = Row(bitmap, y);
        std::uint32_t* row = Row(tile, y);
        for (int x = 0; x < width; ++x) {
            row[x] = source[x] | 0xFF000000u;
        }
    }
    // Tells Cairo that the pixels were changed behind its back, so that it does not use anything
    // it cached.
    cairo_surface_mark_dirty(tile.get());
    return tile;
}

// A null buffer asks for the size needed. Otherwise as much as fits is copied and the number of
// bytes returned, so a size of 4 gets the first four bytes of the description.
template <typename Description>
int CopyDescription(const Description& description, int size, LPVOID buffer) {
    if (buffer == nullptr) {
        return static_cast<int>(sizeof description);
    }
    // Checked before the conversion to an unsigned type, where a negative size would become a huge
    // one.
    if (size <= 0) {
        return 0;
    }
    const std::size_t copied =
        std::min<std::size_t>(static_cast<std::size_t>(size), sizeof description);
    std::memcpy(buffer, &description, copied);
    return static_cast<int>(copied);
}

}  // namespace

HGDIOBJ GetStockObject(int object) {
    return gdi::StockObject(object);
}

BOOL DeleteObject(HGDIOBJ object) {
    const GdiObject* found = gdi::FindObject(object);
    if (found == nullptr) {
        return FALSE;
    }
    // Stock objects outlive every request to delete them, harmlessly.
    if (found->stock) {
        return TRUE;
    }
    // An object still selected is kept and the call fails; the caller has to select another in its
    // place first.
    if (gdi::IsSelectedAnywhere(object)) {
        return FALSE;
    }
    // Comes before the removal, while the handle still finds its object.
    gdi::ForgetInRecordings(object);
    gdi::Objects().Remove(handles::FromHandle(object));
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
    if (const GdiObject* found = gdi::FindObject(object)) {
        return found->Type();
    }
    // Device contexts are not in the object table, so a handle not found there is tried as one of
    // them.
    if (const gdi::DeviceContext* dc = gdi::FindDC(reinterpret_cast<HDC>(object))) {
        switch (dc->Kind()) {
            case gdi::DeviceKind::Memory:
                return OBJ_MEMDC;
            case gdi::DeviceKind::Metafile:
                return OBJ_METADC;
            default:
                return OBJ_DC;
        }
    }
    return 0;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    const GdiObject* found = gdi::FindObject(object);
    if (found == nullptr) {
        return 0;
    }
    if (const auto* pen = std::get_if<gdi::PenObject>(&found->data)) {
        return CopyDescription(pen->pen, size, buffer);
    }
    if (const auto* brush = std::get_if<gdi::BrushObject>(&found->data)) {
        // A pattern brush reports 0 for its hatch, since it holds a copy of the pixels and not the
        // handle of the bitmap it came from.
        return CopyDescription(LOGBRUSH{brush->style, brush->color, 0}, size, buffer);
    }
    if (const auto* font = std::get_if<gdi::FontObject>(&found->data)) {
        return CopyDescription(font->logFont, size, buffer);
    }
    if (const auto* bitmap = std::get_if<gdi::BitmapObject>(&found->data)) {
        // Describes the bitmap as it is stored, with 32 bits per pixel, even if it was created
        // from one-bit data. The pointer to the bits is null: the pixels are not handed out here.
        const BITMAP description{0,
                                 bitmap->surface.Width(),
                                 bitmap->surface.Height(),
                                 bitmap->surface.Width() * 4,
                                 1,
                                 32,
                                 nullptr};
        return CopyDescription(description, size, buffer);
    }
    // Regions have no description and end here.
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // The pen styles are consecutive numbers, so a range check is enough; PS_NULL lies within it.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        return nullptr;
    }
    // A negative width becomes 0, which PenSpec::IsThin counts as thin, just like 1.
    const LONG penWidth = std::max(width, 0);
    // The top byte of a COLORREF is not part of the colour and is dropped: 0x020000FF is stored as
    // 0x0000FF.
    return Add<HPEN>({gdi::PenObject{{static_cast<UINT>(style), {penWidth, 0}, color & 0xFFFFFF}}});
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr) {
        return nullptr;
    }
    // The width is in x alone; y is ignored. The style and a negative width are dealt with in
    // CreatePen.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return Add<HBRUSH>({gdi::BrushObject{BS_SOLID, color & 0xFFFFFF, {}}});
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr) {
        return nullptr;
    }
    // What lbHatch means depends on the style: it is ignored for solid and null brushes and
    // carries the bitmap's handle for a pattern. Other styles give null.
    switch (brush->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(brush->lbColor);
        case BS_NULL:
            return Add<HBRUSH>({gdi::BrushObject{BS_NULL, 0, {}}});
        case BS_PATTERN:
            return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
        default:
            return nullptr;
    }
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    const auto* object = gdi::FindAs<gdi::BitmapObject>(bitmap);
    if (object == nullptr || !object->surface) {
        return nullptr;
    }
    // The brush gets its own pixels, so the bitmap can be drawn on or deleted afterwards without
    // changing the brush.
    gdi::SurfaceRef tile = PatternTile(object->surface);
    if (!tile) {
        return nullptr;
    }
    return Add<HBRUSH>({gdi::BrushObject{BS_PATTERN, 0, std::move(tile)}});
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr) {
        return nullptr;
    }
    gdi::FontObject object;
    object.logFont = *font;
    // The caller may have filled the whole array without a final zero; the name is cut to 31
    // characters so that it can be read as a string.
    object.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    // No face is looked up yet, so an unknown name does not make the creation fail.
    return Add<HFONT>({std::move(object)});
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null name leaves the face name empty, as the structure was zeroed above.
    if (faceName != nullptr) {
        strings::CopyBounded(faceName, font.lfFaceName, LF_FACESIZE);
    }
    return CreateFontIndirectA(&font);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits) {
    if (!ValidSize(width, height) || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        return nullptr;
    }
    // The surface is RGB24 for either depth, and the fill functions turn the caller's data into
    // that form. Without bits nothing is filled in.
    gdi::SurfaceRef surface = gdi::SurfaceRef::CreateImage(CAIRO_FORMAT_RGB24, width, height);
    if (surface && bits != nullptr) {
        const auto* bytes = static_cast<const unsigned char*>(bits);
        if (bitsPerPixel == 1) {
            FillFromMonochrome(surface, bytes);
        } else {
            FillFromTrueColor(surface, bytes);
        }
        cairo_surface_mark_dirty(surface.get());
    }
    return AddBitmap(std::move(surface));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // The device context has to exist but does not influence the format, which is RGB24 for each
    // kind of device.
    if (gdi::FindDC(dc) == nullptr || width < 0 || height < 0) {
        return nullptr;
    }
    // A size of 0 gives the smallest bitmap there is, as on the platform.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Only the upper limit can still fail here, as both sides are at least 1 by now.
    if (!ValidSize(width, height)) {
        return nullptr;
    }
    return AddBitmap(gdi::SurfaceRef::CreateImage(CAIRO_FORMAT_RGB24, width, height));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    RECT box = gdi::Normalised(left, top, right, bottom);
    // An empty region is stored as all zeros wherever its corners were, so (5, 5, 5, 9) becomes
    // {0, 0, 0, 0}.
    if (gdi::IsEmpty(box)) {
        box = {};
    }
    return Add<HRGN>({gdi::RegionObject{box}});
}

HRGN CreateRectRgnIndirect(LPCRECT rect) {
    if (rect == nullptr) {
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int GetRgnBox(HRGN region, LPRECT box) {
    const auto* object = gdi::FindAs<gdi::RegionObject>(region);
    if (object == nullptr || box == nullptr) {
        return ERROR;
    }
    *box = object->box;
    // The box is written for an empty region too; the return value tells the two apart.
    return gdi::IsEmpty(object->box) ? NULLREGION : SIMPLEREGION;
}

}  // namespace win

namespace win::gdi {

HBITMAP CreateBitmapFromPixels(int width, int height, const std::uint32_t* argb) {
    if (!ValidSize(width, height) || argb == nullptr) {
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // One pixel that is not fully opaque is enough to keep the alpha channel. Opaque pictures
    // become RGB24, the format OpaqueCoverOf needs to see that a copy hides what lies beneath.
    const bool opaque =
        std::all_of(argb, argb + count, [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; });
    SurfaceRef surface =
        SurfaceRef::CreateImage(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(surface, y);
        const std::uint32_t* source =
            argb + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = source[x];
            const std::uint32_t alpha = pixel >> 24;
            // Cairo's ARGB32 wants colours already multiplied by alpha, while the input has them
            // plain. Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100. At alpha 255 a channel comes out unchanged, so opaque pictures can take
            // the same path.
            const auto premultiply = [alpha](std::uint32_t channel) {
                return (channel * alpha + 127) / 255;
            };
            row[x] = (alpha << 24) | (premultiply((pixel >> 16) & 0xFF) << 16) |
                     (premultiply((pixel >> 8) & 0xFF) << 8) | premultiply(pixel & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return AddBitmap(std::move(surface));
}

SurfaceRef BitmapPixels(HBITMAP bitmap) {
    const auto* object = FindAs<BitmapObject>(bitmap);
    // An unknown handle, or one of another kind of object, gives an empty reference, which callers
    // have to test for.
    return object != nullptr ? object->surface : SurfaceRef{};
}

}  // namespace win::gdi
