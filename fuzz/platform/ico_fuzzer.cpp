// Icon files from outside: the directory, every image in it, and the image chosen by size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/dib_decoder.h"
#include "resource/icon_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto entries = win::resource::ReadIcoDirectory(bytes)) {
        for (const win::resource::IconImageEntry& entry : *entries) {
            win::resource::DecodeIconImage(entry.imageBytes);
        }
    }
    win::resource::ReadIconGroup(bytes);
    win::resource::DecodeIcoFile(bytes, 16);
    win::resource::DecodeIcoFile(bytes, 32);
    win::resource::DecodeIconDib(bytes);
    win::resource::DecodeIconImage(bytes);
    return 0;
}
