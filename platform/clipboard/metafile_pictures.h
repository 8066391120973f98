// The clipboard's pictures for other programs: a metafile picture as a Windows Metafile file
// (with the placeable header that readers of image/x-wmf expect), as SVG and as PNG. A picture
// is shown at the window extent it records, or without one at the extent of what it draws, one
// logical unit a pixel, 96 of them an inch; the SVG asks to be shown at the size a scalable
// (MM_ANISOTROPIC) picture suggests.
#pragma once

#include "clipboard/clipboard_services.h"

namespace win::clipboard {

class MetafilePictures final : public PictureConverter {
  public:
    std::optional<std::string> Convert(const METAFILEPICT& picture,
                                       std::string_view mimeType) const override;
    void Delete(HMETAFILE metafile) override;
};

}  // namespace win::clipboard
