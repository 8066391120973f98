// The blocks live in a handle table of their own until the kernel's local heap takes over.
#include "controls/text_block.h"

#include <memory>
#include <new>
#include <vector>

#include "handles/handle_table.h"

namespace win::controls {

namespace {

// Bigger requests are refused as the local heap would refuse them, rather than tried.
constexpr std::size_t kLargestBlock = std::size_t{1} << 30;

struct TextBlock {
    // The vector may move its bytes when it grows, so a pointer from LockTextBlock has to be
    // fetched again after a resize.
    std::vector<char> bytes;
    int locks = 0;
};

handles::HandleTable<TextBlock>& Blocks() {
    static handles::HandleTable<TextBlock> table(handles::HandleKind::Memory);
    return table;
}

TextBlock* Find(HLOCAL block) {
    return Blocks().Find(reinterpret_cast<handles::HandleValue>(block));
}

// Exactly 1 << 30 bytes still pass; one more is refused before the vector is touched, so the block
// stays as it was. Growing from 4 to 8 bytes keeps the first four and zeroes the rest.
bool SetSize(TextBlock& block, std::size_t bytes) {
    if (bytes > kLargestBlock) {
        return false;
    }
    block.bytes.resize(bytes, '\0');
    return true;
}

}  // namespace

HLOCAL AllocateTextBlock(std::size_t bytes) {
    // Until Add hands the block to the table, the unique_ptr owns it and frees it when SetSize
    // refuses the size.
    auto block = std::unique_ptr<TextBlock>(new (std::nothrow) TextBlock);
    if (block == nullptr || !SetSize(*block, bytes)) {
        return nullptr;
    }
    return reinterpret_cast<HLOCAL>(Blocks().Add(std::move(block)));
}

bool ResizeTextBlock(HLOCAL handle, std::size_t bytes) {
    TextBlock* block = Find(handle);
    return block != nullptr && SetSize(*block, bytes);
}

std::size_t TextBlockSize(HLOCAL handle) {
    const TextBlock* block = Find(handle);
    return block != nullptr ? block->bytes.size() : 0;
}

char* LockTextBlock(HLOCAL handle) {
    TextBlock* block = Find(handle);
    if (block == nullptr) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}

void UnlockTextBlock(HLOCAL handle) {
    TextBlock* block = Find(handle);
    // An unlock without a matching lock leaves the count at zero.
    if (block != nullptr && block->locks > 0) {
        --block->locks;
    }
}

void FreeTextBlock(HLOCAL handle) {
    Blocks().Remove(reinterpret_cast<handles::HandleValue>(handle));
}

}  // namespace win::controls
