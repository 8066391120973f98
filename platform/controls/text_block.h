// The movable memory block an edit control keeps its text in, as EM_GETHANDLE hands it out and
// EM_SETHANDLE takes it: the text's bytes, then a zero byte. The edit control reaches the block
// through these few calls only, so that they can become the kernel's local memory calls
// (LocalAlloc, LocalReAlloc, LocalLock, LocalUnlock, LocalSize, LocalFree) without a change to
// the control.
#pragma once

#include <cstddef>

#include "win/base.h"

namespace win::controls {

// A block of bytes, or null when there is no memory for it.
HLOCAL AllocateTextBlock(std::size_t bytes);
// Grows or shrinks the block; false (the block unchanged) when that fails.
bool ResizeTextBlock(HLOCAL block, std::size_t bytes);
// The size in bytes; 0 for a stale or foreign handle.
std::size_t TextBlockSize(HLOCAL block);
// The first byte while locked; null for a bad handle. Locks nest.
char* LockTextBlock(HLOCAL block);
void UnlockTextBlock(HLOCAL block);
void FreeTextBlock(HLOCAL block);

}  // namespace win::controls
