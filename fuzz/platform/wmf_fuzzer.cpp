// Metafiles from outside (the clipboard, files): whatever the bytes, replaying them onto a
// memory bitmap and converting them to SVG ends cleanly, reads nothing outside them and leaves
// no drawing object behind.
#include <cstddef>
#include <cstdint>

#include "gdi/gdi_object.h"
#include "metafile/metafile_svg.h"
#include "win/gdi.h"

namespace {

constexpr int kSide = 64;

struct MemoryBitmap {
    win::HDC dc = win::CreateCompatibleDC(nullptr);
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, kSide, kSide);
    win::HGDIOBJ previous = win::SelectObject(dc, bitmap);

    ~MemoryBitmap() {
        win::SelectObject(dc, previous);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const win::HMETAFILE metafile = win::SetMetaFileBitsEx(static_cast<win::UINT>(size), data);
    if (metafile == nullptr) {
        return 0;
    }
    const std::size_t objectsBefore = win::gdi::Objects().Count();
    {
        MemoryBitmap target;
        win::PlayMetaFile(target.dc, metafile);
    }
    const std::string svg = win::metafile::MetafileToSvg(metafile, kSide, kSide);
    if (win::gdi::Objects().Count() != objectsBefore || svg.empty()) {
        __builtin_trap();
    }
    win::DeleteMetaFile(metafile);
    return 0;
}
