// The local and global memory calls: one table of blocks serves both families.
#include "handles/handle_table.h"
#include "memory/memory_block.h"
#include "win/kernel.h"

namespace win {

namespace {

using handles::FromHandle;
using handles::HandleTable;
using handles::ToHandle;
using memory::MemoryBlock;

// The Global calls pass their flags through unchanged, so the GMEM_ flags must have the same bits
// as these three.
constexpr UINT kMovable = LMEM_MOVEABLE;
constexpr UINT kZeroInit = LMEM_ZEROINIT;
constexpr UINT kModify = LMEM_MODIFY;

// Since both families share this table, a block from LocalAlloc can be locked, resized or freed
// with the Global calls, and the reverse.
HandleTable<MemoryBlock>& Blocks() {
    static HandleTable<MemoryBlock> blocks(handles::HandleKind::Memory);
    return blocks;
}

// Sets the error itself, so callers only have to pass the failure on.
MemoryBlock* FindBlock(HANDLE handle) {
    MemoryBlock* block = Blocks().Find(FromHandle(handle));
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return block;
}

// The result is the table's handle value for fixed blocks too, not the address of the bytes; that
// comes from LocalLock or GlobalLock.
HANDLE Allocate(UINT flags, SIZE_T bytes) {
    auto block = MemoryBlock::Create(bytes, (flags & kMovable) != 0, (flags & kZeroInit) != 0);
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return ToHandle<HANDLE>(Blocks().Add(std::move(block)));
}

HANDLE Reallocate(HANDLE handle, SIZE_T bytes, UINT flags) {
    MemoryBlock* block = FindBlock(handle);
    if (block == nullptr) {
        return nullptr;
    }
    // With the modify flag, bytes is ignored and the content stays untouched. A block can be made
    // movable this way, but not fixed again.
    if ((flags & kModify) != 0) {
        if ((flags & kMovable) != 0) {
            block->MakeMovable();
        }
        return handle;
    }
    // The handle stays the same even when the bytes move, so an address obtained from an earlier
    // lock has to be fetched again after a successful call.
    if (!block->Resize(bytes, (flags & kMovable) != 0, (flags & kZeroInit) != 0)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return handle;
}

LPVOID Lock(HANDLE handle) {
    MemoryBlock* block = FindBlock(handle);
    return block != nullptr ? block->Lock() : nullptr;
}

// FALSE has three meanings that only the last error tells apart. After two locks, the first call
// returns TRUE, the second FALSE with NO_ERROR because the block is now unlocked, and a third
// FALSE with ERROR_NOT_LOCKED. A fixed block counts no locks and so gives ERROR_NOT_LOCKED each
// time.
BOOL Unlock(HANDLE handle) {
    MemoryBlock* block = FindBlock(handle);
    if (block == nullptr) {
        return FALSE;
    }
    if (!block->Unlock()) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (block->LockCount() == 0) {
        SetLastError(NO_ERROR);
        return FALSE;
    }
    return TRUE;
}

// Null means success and the handle itself means failure. A null handle counts as freed and leaves
// the last error alone. The lock count is not consulted, so a locked block is freed as well.
HANDLE Free(HANDLE handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    if (Blocks().Remove(FromHandle(handle)) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    return nullptr;
}

// An empty block and an unknown handle both give 0; only the unknown handle sets the last error.
SIZE_T Size(HANDLE handle) {
    const MemoryBlock* block = FindBlock(handle);
    return block != nullptr ? block->Size() : 0;
}

}  // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    return Allocate(flags, bytes);
}
HLOCAL LocalReAlloc(HLOCAL block, SIZE_T bytes, UINT flags) {
    return Reallocate(block, bytes, flags);
}
LPVOID LocalLock(HLOCAL block) {
    return Lock(block);
}
BOOL LocalUnlock(HLOCAL block) {
    return Unlock(block);
}
HLOCAL LocalFree(HLOCAL block) {
    return Free(block);
}
SIZE_T LocalSize(HLOCAL block) {
    return Size(block);
}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    return Allocate(flags, bytes);
}
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags) {
    return Reallocate(block, bytes, flags);
}
LPVOID GlobalLock(HGLOBAL block) {
    return Lock(block);
}
BOOL GlobalUnlock(HGLOBAL block) {
    return Unlock(block);
}
HGLOBAL GlobalFree(HGLOBAL block) {
    return Free(block);
}
SIZE_T GlobalSize(HGLOBAL block) {
    return Size(block);
}

}  // namespace win
