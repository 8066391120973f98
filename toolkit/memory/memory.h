// A growing text buffer in one movable block of the local heap: lines go one after another,
// each ended by CR LF, and the text stays zero-terminated. The block grows by its full step once
// it is about 95 percent full, by half a step when the full one cannot be had; when neither can,
// the line is dropped and the text so far stays as it was.
//
// The block stays locked once from construction on, and the destructor leaves it alone: Free
// gives it back, after which the object may only be destroyed.
#pragma once

#include <cstdint>

#include "toolkit/core/toolkit_object.h"
#include "win/kernel.h"

namespace toolkit {

class Memory : public ToolkitObject {
  public:
    explicit Memory(std::uint32_t size);
    ~Memory() override = default;

    // The text and CR LF. A line longer than the room left makes the block grow by as many
    // further steps as it needs; when they cannot be had, the line is refused.
    void AppendLine(const char* text);
    // The next line is written at the start of the block, over the old text.
    void Clear();
    // LocalReAlloc of the block to its capacity; the call's result.
    win::HLOCAL Reallocate();
    void Free();

    // None when the block could not be had.
    win::HLOCAL GetHandle() const { return handle; }
    // Bytes of text, each line with its CR LF, without the terminator.
    std::uint32_t GetUsed() const { return used; }
    std::uint32_t GetCapacity() const { return capacity; }

  private:
    // Grows by the step; false, with nothing changed, when the block cannot be had.
    bool Grow(std::uint32_t step);
    // Grows by whole steps until bytes more fit after the text.
    bool MakeRoom(std::uint64_t bytes);
    void SetCapacity(std::uint32_t size);

    win::HLOCAL handle;
    std::uint32_t used = 0;
    std::uint32_t capacity = 0;
    std::uint32_t increment;
    std::uint32_t threshold = 0;
    char* writePointer = nullptr;
};

}  // namespace toolkit
