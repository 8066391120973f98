// The probe's memory blocks for the clipboard. The clipboard takes global memory blocks; until
// the kernel's GlobalAlloc is part of the platform, the probe hands it blocks of its own through
// the clipboard's memory interface (clipboard/clipboard_services.h), exactly as the kernel will.
#pragma once

#include <map>
#include <string>

#include "clipboard/clipboard_services.h"

namespace probe {

class ProbeBlocks final : public win::clipboard::MemoryBlocks {
  public:
    win::HANDLE Allocate(std::string content) {
        // Handles are opaque numbers the blocks are filed under, never addresses.
        const auto handle = reinterpret_cast<win::HANDLE>(static_cast<win::UINT_PTR>(++last));
        held[handle] = std::move(content);
        return handle;
    }
    std::optional<std::string> Read(win::HANDLE block) const override {
        const auto known = held.find(block);
        return known != held.end() ? std::optional<std::string>(known->second) : std::nullopt;
    }
    void Free(win::HANDLE block) override { held.erase(block); }

  private:
    std::map<win::HANDLE, std::string> held;
    win::UINT_PTR last = 0x1000;
};

}  // namespace probe
