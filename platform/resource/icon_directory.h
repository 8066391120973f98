// Icon directories: the header of an .ico file, and the group-icon resource that the resource
// compiler makes of it. Both list the images of one icon; the one drawn is picked by size.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "resource/image.h"
#include "win/base.h"

namespace win::resource {

struct IconImageEntry {
    int width = 0;  // pixels; a stored 0 means 256
    int height = 0;
    BYTE colorCount = 0;
    WORD planes = 0;
    WORD bitCount = 0;  // when the directory gives 0, taken from the image's own header (PNG: 32)
    DWORD bytesInResource = 0;
    WORD resourceId = 0;               // group-icon resource: the RT_ICON that holds the image
    std::span<const BYTE> imageBytes;  // .ico file: the image itself
};

// The images of an .ico file. Nothing when the directory is malformed or an image lies outside
// the file; the images themselves are not decoded here.
std::optional<std::vector<IconImageEntry>> ReadIcoDirectory(std::span<const BYTE> file);

// The entries of an RT_GROUP_ICON resource.
std::optional<std::vector<IconImageEntry>> ReadIconGroup(std::span<const BYTE> group);

// The entry to draw at wantedSize pixels: the nearest size, the larger one on a tie, then the
// deepest colours. entries must not be empty.
std::size_t ChooseIconImage(const std::vector<IconImageEntry>& entries, int wantedSize);

// One image of an icon: a DIB with its mask, or a PNG (as icon files keep their large images).
std::optional<Image> DecodeIconImage(std::span<const BYTE> image);

// The image of an .ico file chosen for wantedSize, decoded; nothing when the file is malformed.
std::optional<Image> DecodeIcoFile(std::span<const BYTE> file, int wantedSize);

}  // namespace win::resource
