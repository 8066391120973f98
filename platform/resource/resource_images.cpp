/*
 * Joins the resource lookup to the decoders. A bitmap takes one lookup, an icon two: its group
 * lists the sizes, and the chosen entry's id names the resource with the pixels.
 */
#include "resource/resource_images.h"

#include "resource/dib_decoder.h"
#include "resource/icon_directory.h"
#include "resource/module_registry.h"
#include "win/kernel.h"

namespace win::resource {

std::optional<Image> DecodeIconResource(HINSTANCE module, LPCSTR name, int wantedSize) {
    const std::optional<std::span<const BYTE>> group =
        FindResourceBytes(module, name, RT_GROUP_ICON);
    if (!group) {
        return std::nullopt;
    }
    const std::optional<std::vector<IconImageEntry>> entries = ReadIconGroup(*group);
    if (!entries) {
        return std::nullopt;
    }
    const IconImageEntry& chosen = (*entries)[ChooseIconImage(*entries, wantedSize)];
    // Looked up in the same module as the group, since ids are numbered per module. A group may
    // name an image the module lacks, which gives nothing.
    const std::optional<std::span<const BYTE>> image =
        FindResourceBytes(module, MAKEINTRESOURCEA(chosen.resourceId), RT_ICON);
    if (!image) {
        return std::nullopt;
    }
    return DecodeIconImage(*image);
}

std::optional<Image> DecodeBitmapResource(HINSTANCE module, LPCSTR name) {
    const std::optional<std::span<const BYTE>> dib = FindResourceBytes(module, name, RT_BITMAP);
    if (!dib) {
        return std::nullopt;
    }
    return DecodePackedDib(*dib);
}

}  // namespace win::resource
