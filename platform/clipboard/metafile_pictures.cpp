/*
 * Makes a WMF, SVG or PNG file from a clipboard metafile. Convert first finds the picture's
 * extent, which all three forms share, and then chooses by MIME type. An extent that is not
 * positive, an unknown type or a failed conversion gives nothing.
 */
#include "clipboard/metafile_pictures.h"

#include <vector>

#include "metafile/metafile_svg.h"
#include "metafile/placeable_header.h"

namespace win::clipboard {

namespace {

// Written into the placeable header: an extent of 192 units is two inches wide.
constexpr std::uint16_t kUnitsPerInch = 96;

std::optional<std::string> WmfFile(HMETAFILE metafile, SIZE extent) {
    // Without a buffer the call only reports the size needed; the second call below copies the
    // bits.
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> file =
        metafile::PlaceableHeader(RECT{0, 0, extent.cx, extent.cy}, kUnitsPerInch);
    const std::size_t header = file.size();
    // The bits go directly behind the header in the same buffer. A count other than the announced
    // size gives no file rather than a damaged one.
    file.resize(header + size);
    if (GetMetaFileBitsEx(metafile, size, file.data() + header) != size) {
        return std::nullopt;
    }
    return std::string(file.begin(), file.end());
}

// The size a scalable picture suggests for itself, in hundredths of a millimetre; none for the
// other mapping modes, whose extents say nothing of the size.
SIZE SuggestedSize(const METAFILEPICT& picture) {
    // Extents of 2540 by 1270 suggest one inch by half an inch. Zero or negative extents state no
    // size, so they fall through to 0 by 0, meaning no suggestion.
    if (picture.mm == MM_ANISOTROPIC && picture.xExt > 0 && picture.yExt > 0) {
        return SIZE{picture.xExt, picture.yExt};
    }
    return SIZE{0, 0};
}

}  // namespace

std::optional<std::string> MetafilePictures::Convert(const METAFILEPICT& picture,
                                                     std::string_view mimeType) const {
    const SIZE extent = metafile::MetafileExtent(picture.hMF);
    if (extent.cx <= 0 || extent.cy <= 0) {
        return std::nullopt;
    }
    if (mimeType == "image/x-wmf") {
        return WmfFile(picture.hMF, extent);
    }
    if (mimeType == "image/svg+xml") {
        std::string svg =
            metafile::MetafileToSvg(picture.hMF, extent.cx, extent.cy, SuggestedSize(picture));
        // An empty result is how the conversion reports failure.
        return svg.empty() ? std::nullopt : std::optional(std::move(svg));
    }
    if (mimeType == "image/png") {
        const std::vector<std::uint8_t> png =
            metafile::MetafileToPng(picture.hMF, extent.cx, extent.cy);
        return png.empty() ? std::nullopt : std::optional(std::string(png.begin(), png.end()));
    }
    return std::nullopt;
}

void MetafilePictures::Delete(HMETAFILE metafile) {
    DeleteMetaFile(metafile);
}

}  // namespace win::clipboard
