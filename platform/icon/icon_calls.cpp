// LoadIconA, DrawIcon and LoadBitmapA: pictures from the resources as drawing objects.
#include <map>
#include <string>
#include <utility>

#include "gdi/bitmap_pixels.h"
#include "icon/icon_table.h"
#include "icon/stock_icons.h"
#include "resource/resource_images.h"
#include "win/gdi.h"
#include "win/user.h"

namespace win {

namespace {

// The sizes the platform draws icons at: the standard one and the small one of captions.
constexpr int kIconSizes[] = {32, 16};

// A resource name as a key: a number, or a text in capitals, as resource names compare.
std::string NameKey(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return std::string("#").append(std::to_string(reinterpret_cast<UINT_PTR>(name)));
    }
    std::string key = name;
    for (char& c : key) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return key;
}

// The pixels of a decoded picture in the form the drawing layer composites.
gdi::SurfaceRef PictureOf(const resource::Image& image) {
    const HBITMAP bitmap =
        gdi::CreateBitmapFromPixels(image.width, image.height, image.pixels.data());
    gdi::SurfaceRef picture = gdi::BitmapPixels(bitmap);
    DeleteObject(bitmap);
    return picture;
}

std::vector<gdi::SurfaceRef> Pictures(HINSTANCE instance, LPCSTR name) {
    std::vector<gdi::SurfaceRef> pictures;
    for (const int size : kIconSizes) {
        if (instance == nullptr && IS_INTRESOURCE(name)) {
            pictures.push_back(icon::DrawStockIcon(reinterpret_cast<UINT_PTR>(name), size));
        } else if (const auto image = resource::DecodeIconResource(instance, name, size)) {
            pictures.push_back(PictureOf(*image));
        }
    }
    return pictures;
}

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    static std::map<std::pair<HINSTANCE, std::string>, HICON> loaded;
    const auto key = std::make_pair(instance, NameKey(name));
    if (const auto known = loaded.find(key); known != loaded.end()) {
        return known->second;
    }
    const HICON icon = icon::CreateIconFromPictures(Pictures(instance, name));
    if (icon != nullptr) {
        loaded.emplace(key, icon);
    }
    return icon;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
    const int standard = GetSystemMetrics(SM_CXICON);
    width = width > 0 ? width : standard;
    height = height > 0 ? height : standard;
    const gdi::SurfaceRef picture = icon::IconPicture(icon, width);
    return picture ? gdi::DrawPicture(dc, x, y, width, height, picture) : FALSE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL DestroyIcon(HICON icon) {
    return icon::IconSizes(icon).empty() ? FALSE : TRUE;
}

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    const auto image = resource::DecodeBitmapResource(instance, name);
    return image ? gdi::CreateBitmapFromPixels(image->width, image->height, image->pixels.data())
                 : nullptr;
}

}  // namespace win
