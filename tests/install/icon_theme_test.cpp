// The program's icon in the desktop's icon theme: a PNG file for each size the theme takes, drawn
// at that size, and the same picture as the program's icon file holds of that size.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "resource/icon_directory.h"
#include "temp_folder.h"

namespace {

using quorvel::testing::SourceFile;
using win::resource::Image;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface ReadPng(const std::string& path) {
    return Surface(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
}

// One channel of a straight-alpha pixel as cairo keeps it, premultiplied.
int Premultiplied(std::uint32_t pixel, int shift) {
    // Only the alpha byte goes out as it is, since both formats keep it plain. Adding 127 before
    // the division rounds to the nearest value instead of down: a channel of 200 at alpha 128
    // gives (25600 + 127) / 255 = 100.
    const int alpha = static_cast<int>(pixel >> 24);
    const int channel = static_cast<int>((pixel >> shift) & 0xFF);
    return shift == 24 ? alpha : (channel * alpha + 127) / 255;
}

TEST(IconTheme, EverySizeIsAPictureOfItsOwnAndTheIconFilesAreTheSame) {
    const quorvel::testing::Bytes icoBytes =
        quorvel::testing::ReadBytes(SourceFile("resources/quorvel.ico"));
    const auto entries = win::resource::ReadIcoDirectory(icoBytes);
    ASSERT_TRUE(entries);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const Surface png = ReadPng(SourceFile("desktop/icons/" + name + "/quorvel.png"));
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(png.get()), size);
        ASSERT_EQ(cairo_image_surface_get_height(png.get()), size);
        // An icon file may hold one size at several colour depths, so the size alone would not
        // settle which entry is meant. The picture with eight bits of alpha is the one comparable
        // to the PNG.
        const auto held = std::find_if(entries->begin(), entries->end(), [&](const auto& entry) {
            return entry.width == size && entry.bitCount == 32;
        });
        ASSERT_NE(held, entries->end()) << "the icon file holds every size of the theme";
        const std::optional<Image> image = win::resource::DecodeIconImage(held->imageBytes);
        ASSERT_TRUE(image);
        // Cairo asks for a flush before its pixel memory is read directly, so that pending drawing
        // is in it.
        cairo_surface_flush(png.get());
        const unsigned char* data = cairo_image_surface_get_data(png.get());
        const int stride = cairo_image_surface_get_stride(png.get());
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            // The stride counts bytes and may exceed four times the width, so it is added to the
            // byte pointer before the cast to pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < size; ++x) {
                for (const int shift : {0, 8, 16, 24}) {
                    const int theme = static_cast<int>((row[x] >> shift) & 0xFF);
                    // A difference of 1 is let pass, because two ways of premultiplying may round
                    // differently. Misses are counted rather than asserted, so a wrong picture
                    // gives one failure per size and not thousands.
                    differing += std::abs(theme - Premultiplied(image->At(x, y), shift)) > 1;
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
