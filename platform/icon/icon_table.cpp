#include "icon/icon_table.h"

#include <memory>
#include <utility>
#include <vector>

#include "handles/handle_table.h"
#include "resource/resource_images.h"
#include "win/gdi.h"
#include "win/user.h"

namespace win::icon {

namespace {

handles::HandleTable<resource::Image>& Icons() {
    static handles::HandleTable<resource::Image> table(handles::HandleKind::Icon);
    return table;
}

// A pixel at least half opaque is drawn; the rest lets the background through, as an icon's
// AND mask does.
bool Opaque(std::uint32_t argb) {
    return (argb >> 24) >= 0x80;
}

// Rows of 16-bit units, a set bit white, as CreateBitmap takes one bit per pixel.
HBITMAP MaskBitmap(const resource::Image& image) {
    const std::size_t rowBytes = static_cast<std::size_t>((image.width + 15) / 16) * 2;
    std::vector<BYTE> bits(rowBytes * static_cast<std::size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!Opaque(image.At(x, y))) {
                bits[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
            }
        }
    }
    return CreateBitmap(image.width, image.height, 1, 1, bits.data());
}

// The colours where the icon is opaque, black where it is not, so that OR-ing it onto a masked
// background leaves the background there.
HBITMAP ColorBitmap(const resource::Image& image) {
    std::vector<std::uint32_t> bits(image.pixels.size(), 0);
    for (std::size_t index = 0; index < bits.size(); ++index) {
        bits[index] = Opaque(image.pixels[index]) ? (image.pixels[index] & 0x00FFFFFF) : 0;
    }
    return CreateBitmap(image.width, image.height, 1, 32, bits.data());
}

bool Blit(HDC dc, int x, int y, const resource::Image& image, HBITMAP bitmap, DWORD rop) {
    const HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr || bitmap == nullptr) {
        DeleteDC(memory);
        DeleteObject(bitmap);
        return false;
    }
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const bool done = BitBlt(dc, x, y, image.width, image.height, memory, 0, 0, rop) != FALSE;
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return done;
}

}  // namespace

const resource::Image* ImageOf(HICON icon) {
    return Icons().Find(handles::FromHandle(icon));
}

HICON MakeIcon(resource::Image image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return nullptr;
    }
    return handles::ToHandle<HICON>(
        Icons().Add(std::make_unique<resource::Image>(std::move(image))));
}

}  // namespace win::icon

namespace win {

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    std::optional<resource::Image> image =
        resource::DecodeIconResource(instance, name, GetSystemMetrics(SM_CXICON));
    return image ? icon::MakeIcon(std::move(*image)) : nullptr;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON handle) {
    const resource::Image* image = icon::ImageOf(handle);
    if (image == nullptr) {
        return FALSE;
    }
    const bool masked = icon::Blit(dc, x, y, *image, icon::MaskBitmap(*image), SRCAND);
    return masked && icon::Blit(dc, x, y, *image, icon::ColorBitmap(*image), SRCPAINT) ? TRUE
                                                                                       : FALSE;
}

BOOL DestroyIcon(HICON handle) {
    return icon::Icons().Remove(handles::FromHandle(handle)) != nullptr ? TRUE : FALSE;
}

}  // namespace win
