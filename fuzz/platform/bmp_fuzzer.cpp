// Bitmaps from outside: a .bmp file, and the same bytes taken as a bitmap resource.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/dib_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto image = win::resource::DecodeBmpFile(bytes);
    const auto packed = win::resource::PackedDibOfBmpFile(bytes);
    // What decodes as a file must repack into a resource that decodes to the same picture.
    if (image.has_value() != packed.has_value()) {
        __builtin_trap();
    }
    if (packed) {
        const auto again = win::resource::DecodePackedDib(*packed);
        if (!again || again->pixels != image->pixels) {
            __builtin_trap();
        }
    }
    win::resource::DecodePackedDib(bytes);
    return 0;
}
