// Resource scripts: the input is the script; beside it lie a header, an icon, a bitmap and a
// sound it may name. Whatever the compiler makes must read back, and the table source must be
// writable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "resource/dialog_template.h"
#include "tools/rc/resource_compiler.h"

namespace {

void Put(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// One pixel, 24 bits: header and pixel row.
std::string OnePixelDib(std::uint32_t heightField, std::uint16_t bits) {
    std::string dib;
    for (std::uint32_t field : {40u, 1u, heightField}) {
        Put(dib, field, 4);
    }
    Put(dib, 1, 2);
    Put(dib, bits, 2);
    for (int i = 0; i < 6; ++i) {
        Put(dib, 0, 4);
    }
    Put(dib, 0x00336699, 4);  // the pixel row
    return dib;
}

win::rc::MemoryFiles& Files() {
    static win::rc::MemoryFiles files = [] {
        win::rc::MemoryFiles made;
        made.Add("ids.h", "#pragma once\n#define IDD_ONE 100\n#define IDI_ONE 1002\n");
        std::string bitmap = "BM";
        Put(bitmap, 14 + 44, 4);
        Put(bitmap, 0, 4);
        Put(bitmap, 14 + 40, 4);
        made.Add("back.bmp", bitmap + OnePixelDib(1, 24));
        const std::string image = OnePixelDib(2, 24) + std::string(4, '\0');  // and the mask
        std::string icon;
        Put(icon, 0, 2);
        Put(icon, 1, 2);
        Put(icon, 1, 2);
        Put(icon, 0x00010101, 4);  // 1 x 1, no palette
        Put(icon, 0x00180001, 4);  // one plane, 24 bits
        Put(icon, static_cast<std::uint32_t>(image.size()), 4);
        Put(icon, 6 + 16, 4);
        made.Add("icon.ico", icon + image);
        made.Add("sound.wav", std::string("RIFF\0\0\0\0WAVE", 12));
        return made;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    win::rc::MemoryFiles& files = Files();
    files.Add("fuzz.rc", std::string(reinterpret_cast<const char*>(data), size));
    const win::rc::CompileResult result = win::rc::CompileScript("fuzz.rc", files, {});
    if (result.error) {
        result.error->ToString();
        return 0;
    }
    for (const win::rc::CompiledResource& resource : result.resources) {
        if (!resource.type.isName && resource.type.number == 5 &&
            !win::resource::ParseDialogTemplate(resource.bytes)) {
            __builtin_trap();
        }
    }
    win::rc::TableSource(result.resources, "FuzzResources", "fuzz.rc");
    return 0;
}
