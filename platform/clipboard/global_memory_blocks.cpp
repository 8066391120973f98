#include "clipboard/global_memory_blocks.h"

#include "win/kernel.h"

namespace win::clipboard {

std::optional<std::string> GlobalMemoryBlocks::Read(HANDLE block) const {
    const void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    std::string content(static_cast<const char*>(bytes), GlobalSize(block));
    GlobalUnlock(block);
    return content;
}

void GlobalMemoryBlocks::Free(HANDLE block) {
    GlobalFree(block);
}

}  // namespace win::clipboard
