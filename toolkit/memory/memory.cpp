/*
 * Keeps lines of text in a movable local-heap block and tracks the fill as an offset. AppendLine
 * first grows the block if the text has passed the threshold, then asks MakeRoom for whatever a
 * long line still lacks, and only then locks and copies. Both ways of growing end in Grow, which
 * moves capacity and threshold together through SetCapacity.
 */
#include "toolkit/memory/memory.h"

#include <cstring>
#include <limits>

namespace toolkit {

namespace {

// A line's CR LF and the terminator after it.
constexpr std::uint64_t kLineEnd = 2;
constexpr std::uint64_t kTerminator = 1;

}  // namespace

Memory::Memory(std::uint32_t size)
    : ToolkitObject(KindMemory),
      handle(win::LocalAlloc(win::LMEM_MOVEABLE, size)),
      increment(size) {
    if (handle != nullptr) {
        writePointer = static_cast<char*>(win::LocalLock(handle));
        if (writePointer != nullptr) {
            *writePointer = '\0';
        }
    }
    SetCapacity(size);
}

void Memory::SetCapacity(std::uint32_t size) {
    capacity = size;
    // Dividing first keeps the product within 32 bits: 1000 gives 950. A size below 20 gives 0, so
    // the first line after any text asks for growth.
    threshold = size / 20 * 19;
}

bool Memory::Grow(std::uint32_t step) {
    // The sum is taken in 64 bits, so that a wrap past 32 bits is caught instead of giving a
    // smaller block.
    const std::uint64_t grown = std::uint64_t{capacity} + step;
    if (grown > std::numeric_limits<std::uint32_t>::max() ||
        win::LocalReAlloc(handle, grown, win::LMEM_MOVEABLE) == nullptr) {
        return false;
    }
    SetCapacity(static_cast<std::uint32_t>(grown));
    return true;
}

bool Memory::MakeRoom(std::uint64_t bytes) {
    const std::uint64_t room = capacity - used;
    if (bytes <= room) {
        return true;
    }
    if (increment == 0) {
        return false;
    }
    // Rounded up to whole steps: with 10 bytes of room, 153 wanted and a step of 100, (143 + 99) /
    // 100 gives 2 steps.
    const std::uint64_t steps = (bytes - room + increment - 1) / increment;
    const std::uint64_t growth = steps * increment;
    return growth <= std::numeric_limits<std::uint32_t>::max() &&
           Grow(static_cast<std::uint32_t>(growth));
}

void Memory::AppendLine(const char* text) {
    if (used > threshold && !Grow(increment) && !Grow(increment / 2)) {
        return;
    }
    if (handle == nullptr) {
        return;
    }
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    // The fill test above looks only at the text so far: a long line may still not fit.
    if (!MakeRoom(length + kLineEnd + kTerminator)) {
        return;
    }
    auto* block = static_cast<char*>(win::LocalLock(handle));
    if (block != nullptr) {
        // Growing may have moved the block, so the pointer is taken afresh from the offset.
        writePointer = block + used;
        std::memcpy(writePointer, text != nullptr ? text : "", length);
        writePointer += length;
        // Three bytes are copied, the literal's own zero included; used leaves that zero out, so
        // the next line overwrites it.
        std::memcpy(writePointer, "\r\n", kLineEnd + kTerminator);
        writePointer += kLineEnd;
        used += static_cast<std::uint32_t>(length + kLineEnd);
    }
    win::LocalUnlock(handle);
}

void Memory::Clear() {
    used = 0;
    // The text reads empty until the next line is written over the old one.
    auto* block = capacity > 0 ? static_cast<char*>(win::LocalLock(handle)) : nullptr;
    if (block != nullptr) {
        *block = '\0';
        win::LocalUnlock(handle);
    }
}

win::HLOCAL Memory::Reallocate() {
    return win::LocalReAlloc(handle, capacity, win::LMEM_MOVEABLE);
}

void Memory::Free() {
    win::LocalUnlock(handle);
    win::LocalFree(handle);
    handle = nullptr;
    writePointer = nullptr;
}

}  // namespace toolkit
