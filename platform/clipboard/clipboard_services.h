// What the clipboard needs from the rest of the platform, each behind a small interface so that
// the clipboard stands on its own: reading and freeing the memory blocks it is handed (the
// kernel's global memory), turning a metafile picture into files other programs read (the
// metafile service), and telling the display that the program has new content to offer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/gdi.h"
#include "win/user.h"

namespace win::clipboard {

class MemoryBlocks {
  public:
    virtual ~MemoryBlocks() = default;
    // The whole content of the block; nothing for a handle that names no block.
    virtual std::optional<std::string> Read(HANDLE block) const = 0;
    // A new block holding the bytes; null when it cannot be had.
    virtual HANDLE Make(std::string_view bytes) = 0;
    virtual void Free(HANDLE block) = 0;
};

class PictureConverter {
  public:
    virtual ~PictureConverter() = default;
    // The picture as a file of the MIME type (image/x-wmf, image/svg+xml, image/png); nothing
    // when it cannot be made.
    virtual std::optional<std::string> Convert(const METAFILEPICT& picture,
                                               std::string_view mimeType) const = 0;
    virtual void Delete(HMETAFILE metafile) = 0;
};

class ClipboardPublisher {
  public:
    virtual ~ClipboardPublisher() = default;
    // The program closed the clipboard after putting new content on it.
    virtual void ClipboardChanged() = 0;
};

}  // namespace win::clipboard
