/*
 * Turns the contents of icon and bitmap files into resource data. For an icon, the directory is
 * read first, then each image is checked, listed in the group and copied out, so the group's
 * entries and the images keep the same order. On failure the functions return nothing and put the
 * reason in problem, worded to follow a file name.
 */
#include "tools/rc/file_resources.h"

#include <span>

#include "resource/dib_decoder.h"
#include "resource/icon_directory.h"
#include "tools/rc/byte_writer.h"

namespace win::rc {

namespace {

// Only a view: the string must outlive the span.
std::span<const BYTE> BytesOf(const std::string& file) {
    return {reinterpret_cast<const BYTE*>(file.data()), file.size()};
}

}  // namespace

std::optional<IconResources> IconResourcesOfFile(const std::string& file, WORD firstImageId,
                                                 std::string& problem) {
    const std::optional<std::vector<resource::IconImageEntry>> entries =
        resource::ReadIcoDirectory(BytesOf(file));
    if (!entries) {
        problem = "is not an icon file";
        return std::nullopt;
    }
    // Ids are 16 bits wide, and this keeps the sum further down from wrapping. With firstImageId
    // 0xFFFE one image is allowed and gets 0xFFFE; two are refused.
    if (entries->size() > 0xFFFFu - firstImageId) {
        problem = "has more images than icon resources can number";
        return std::nullopt;
    }
    IconResources result;
    ByteWriter group;
    group.U16(0);  // reserved
    group.U16(1);  // icon
    group.U16(static_cast<WORD>(entries->size()));
    for (std::size_t index = 0; index < entries->size(); ++index) {
        const resource::IconImageEntry& entry = (*entries)[index];
        const std::string which = "image " + std::to_string(index + 1);
        // The decoded picture is dropped, since the resource keeps the file's own bytes; only
        // success matters here.
        if (!resource::DecodeIconImage(entry.imageBytes)) {
            problem = which + " is not a valid icon image";
            return std::nullopt;
        }
        // The field is one byte, so 256 is stored as 0.
        group.U8(static_cast<BYTE>(entry.width == 256 ? 0 : entry.width));
        group.U8(static_cast<BYTE>(entry.height == 256 ? 0 : entry.height));
        group.U8(entry.colorCount);
        group.U8(0);
        group.U16(entry.planes);
        group.U16(entry.bitCount);
        group.U32(static_cast<DWORD>(entry.imageBytes.size()));
        // The id ties this entry to images[index], so the caller must number the images from
        // firstImageId without gaps.
        group.U16(static_cast<WORD>(firstImageId + index));
        result.images.emplace_back(entry.imageBytes.begin(), entry.imageBytes.end());
    }
    result.group = group.Take();
    return result;
}

std::optional<std::vector<BYTE>> BitmapResourceOfFile(const std::string& file,
                                                      std::string& problem) {
    std::optional<std::vector<BYTE>> packed = resource::PackedDibOfBmpFile(BytesOf(file));
    if (!packed) {
        problem = "is not a bitmap this platform reads (uncompressed, 1 to 32 bits a pixel)";
    }
    return packed;
}

}  // namespace win::rc
