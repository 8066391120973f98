#include "toolkit/drawing/meta_device.h"

#include "win/kernel.h"

namespace toolkit {

namespace {

// Hundredths of a millimetre for one unit of the picture's width and height.
constexpr int kPictureUnit = 50;

}  // namespace

MetaDevice::MetaDevice(const char* fileName, int width, int height)
    : DrawingDevice(KindMetaDevice) {
    SetHandle(win::CreateMetaFileA(fileName));
    // The recording says how large its picture is, so that the programs it is handed to show
    // the whole of it at that size.
    win::SetWindowExtEx(GetHandle(), width, height, nullptr);
    SetExtent(0, 0, width, height);
}

win::HMETAFILE MetaDevice::Close() {
    return win::CloseMetaFile(GetHandle());
}

void MetaDevice::CopyToClipboard(win::HWND window, win::HMETAFILE metafile, int width,
                                 int height) {
    // The block has the platform's own size of the picture, handle included.
    const win::HGLOBAL block =
        win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_ZEROINIT, sizeof(win::METAFILEPICT));
    if (block != nullptr) {
        if (auto* picture = static_cast<win::METAFILEPICT*>(win::GlobalLock(block))) {
            picture->mm = win::MM_ANISOTROPIC;
            picture->xExt = width * kPictureUnit;
            picture->yExt = height * kPictureUnit;
            picture->hMF = metafile;
            win::GlobalUnlock(block);
        }
        win::OpenClipboard(window);
        win::EmptyClipboard();
        win::SetClipboardData(win::CF_METAFILEPICT, block);
        win::CloseClipboard();
    }
    win::MessageBeep(0);
}

}  // namespace toolkit
