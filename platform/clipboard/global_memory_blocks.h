// The clipboard's blocks are the kernel's global memory blocks (GlobalAlloc): what it reads of
// them, how it makes them and how it frees them.
#pragma once

#include "clipboard/clipboard_services.h"

namespace win::clipboard {

class GlobalMemoryBlocks final : public MemoryBlocks {
  public:
    std::optional<std::string> Read(HANDLE block) const override;
    HANDLE Make(std::string_view bytes) override;
    void Free(HANDLE block) override;
};

}  // namespace win::clipboard
