// The metafile and memory-bitmap devices, and a picture's way onto the clipboard as other
// programs then get it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmap_device.h"
#include "clipboard/clipboard.h"
#include "clipboard/clipboard_export.h"
#include "harness/session.h"
#include "toolkit/drawing/brush.h"
#include "toolkit/drawing/memory_device.h"
#include "toolkit/drawing/meta_device.h"
#include "toolkit/drawing/pen.h"
#include "win/kernel.h"

namespace {

using toolkit::MemoryDevice;
using toolkit::MetaDevice;

// Pictures are drawn into a metafile or a memory bitmap and then looked at from the receiving
// side: the clipboard's picture block, its SVG form, or pixels copied to another device. A
// metafile device is drawn on first, then closed, and Close yields the handle that is copied or
// deleted. The bell count shows that a copy beeps whether or not the clipboard could be opened.
constexpr win::COLORREF kRed = win::RGB(255, 0, 0);

// The picture block the clipboard holds, as its bytes.
std::string HeldPictureBytes() {
    const auto bytes = win::clipboard::TheClipboard().BytesOf(win::CF_METAFILEPICT);
    return bytes ? *bytes : std::string();
}

TEST(MetaDevice, DrawingSeesTheSizeItWasMadeWith) {
    MetaDevice device(nullptr, 640, 480);
    EXPECT_EQ(device.Kind(), toolkit::KindMetaDevice);
    EXPECT_EQ(device.Width(), 640);
    EXPECT_EQ(device.Height(), 480);
    EXPECT_NE(device.GetHandle(), nullptr);
    const win::HMETAFILE metafile = device.Close();
    ASSERT_NE(metafile, nullptr);
    // The handle from Close belongs to the caller, who has to delete it when it goes nowhere else.
    win::DeleteMetaFile(metafile);
}

TEST(MetaDevice, AScreenSizedCopyIsAPictureOfHalfAMillimetreAUnitAndBeeps) {
    harness::Session session({1024, 768});
    win::HMETAFILE metafile = nullptr;
    {
        auto device = std::make_unique<MetaDevice>(nullptr, 1024, 768);
        toolkit::Brush red(kRed);
        toolkit::Brush* previous = device->SelectBrush(&red);
        device->Rectangle(0, 0, 1024, 768);
        // The brush is destroyed before the device, so the earlier one goes back in first;
        // otherwise the device would still have a dead brush selected.
        device->SelectBrush(previous);
        metafile = device->Close();
        // The metafile outlives its device.
    }
    // Earlier bells are dropped so that the single one counted below comes from the copy.
    session.Display().ForgetBells();
    MetaDevice::CopyToClipboard(nullptr, metafile, 1024, 768);

    const std::string bytes = HeldPictureBytes();
    ASSERT_EQ(bytes.size(), sizeof(win::METAFILEPICT)) << "the platform's own picture size";
    win::METAFILEPICT picture{};
    std::memcpy(&picture, bytes.data(), sizeof picture);
    EXPECT_EQ(picture.mm, win::MM_ANISOTROPIC);
    // Extents are in hundredths of a millimetre: 1024 units at 50 each make 51200, which is 512
    // mm, and 768 make 38400.
    EXPECT_EQ(picture.xExt, 51200);
    EXPECT_EQ(picture.yExt, 38400);
    EXPECT_EQ(picture.hMF, metafile);
    EXPECT_EQ(session.Display().Bells().size(), 1u);

    const auto svg = win::clipboard::ContentAs(win::clipboard::TheClipboard(),
                                               win::clipboard::kMimeSvg);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("width=\"512mm\" height=\"384mm\""), std::string::npos) << *svg;
    EXPECT_NE(svg->find("viewBox=\"0 0 1024 768\""), std::string::npos) << *svg;
}

TEST(MetaDevice, ACopyThatCannotOpenTheClipboardStillBeeps) {
    harness::Session session;
    // The clipboard stays open across the copy, so the copy's own attempt to open it fails.
    win::OpenClipboard(nullptr);  // someone else holds it open
    MetaDevice device(nullptr, 10, 10);
    const win::HMETAFILE metafile = device.Close();
    session.Display().ForgetBells();
    MetaDevice::CopyToClipboard(nullptr, metafile, 10, 10);
    EXPECT_EQ(session.Display().Bells().size(), 1u);
    win::CloseClipboard();
    // Nothing took the metafile over, so the test deletes it itself.
    win::DeleteMetaFile(metafile);
}

TEST(MemoryDevice, HasNoExtentButABitmapOfTheSizeAsked) {
    harness::Session session;
    MemoryDevice memory(30, 20);
    EXPECT_EQ(memory.Kind(), toolkit::KindMemoryDevice);
    // Width and Height stay 0 for a 30 by 20 bitmap, so callers cannot take the size from them.
    EXPECT_EQ(memory.Width(), 0);
    EXPECT_EQ(memory.Height(), 0);
    toolkit::Brush red(kRed);
    toolkit::Pen redPen(win::PS_SOLID, 1, kRed);
    toolkit::Brush* previous = memory.SelectBrush(&red);
    toolkit::Pen* previousPen = memory.SelectPen(&redPen);
    memory.Rectangle(0, 0, 30, 20);
    // Pen and brush go out of scope before the device does, so both earlier ones are selected
    // again.
    memory.SelectPen(previousPen);
    memory.SelectBrush(previous);

    toolkit_test::BitmapDevice target(40, 30);
    // The copy asks for 40 by 30 from a 30 by 20 source, so the pixels beyond column 29 and row 19
    // show where the bitmap ends.
    EXPECT_NE(target.CopyBits(0, 0, 40, 30, 0, 0, memory.GetHandle()), win::FALSE);
    EXPECT_EQ(target.Pixel(29, 19), kRed) << "the bitmap's last pixel";
    EXPECT_NE(target.Pixel(30, 10), kRed) << "past its right edge";
    EXPECT_NE(target.Pixel(15, 20), kRed) << "past its bottom edge";
}

}  // namespace
