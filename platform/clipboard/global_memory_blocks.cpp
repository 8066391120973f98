/*
 * Copies bytes into and out of global memory blocks, keeping each block locked only while its
 * content is copied.
 */
#include "clipboard/global_memory_blocks.h"

#include <string_view>

#include "win/kernel.h"

namespace win::clipboard {

std::optional<std::string> GlobalMemoryBlocks::Read(HANDLE block) const {
    const void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    // The copy must be complete before the unlock, because the pointer holds only while the block
    // is locked.
    std::string content(static_cast<const char*>(bytes), GlobalSize(block));
    GlobalUnlock(block);
    return content;
}

HANDLE GlobalMemoryBlocks::Make(std::string_view bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* content = GlobalLock(block);
    // A failed allocation ends here too, as locking a null handle gives null.
    if (content == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    bytes.copy(static_cast<char*>(content), bytes.size());
    GlobalUnlock(block);
    return block;
}

void GlobalMemoryBlocks::Free(HANDLE block) {
    GlobalFree(block);
}

}  // namespace win::clipboard
