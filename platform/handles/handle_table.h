// Handles with generations. A handle names a slot of a table and the generation of the object that
// held the slot when the handle was made; when the object goes, the slot's generation moves on, so
// every later use of the old handle finds nothing instead of a freed or a newer object. The kind
// byte keeps a handle of one table (a window) from being taken by another (a pen).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace win::handles {

enum class HandleKind : std::uint8_t {
    Window = 1,
    GdiObject,
    DeviceContext,
    Menu,
    Icon,
    Cursor,
    Resource,
    Memory,
    Module,
    Socket,
    MetaFile,
    File,
    AcceleratorTable,
};

using HandleValue = std::uintptr_t;

// How many handles of each kind live now, over all tables: what a leak shows in.
inline std::array<std::size_t, 256> liveHandles{};

inline std::size_t LiveHandles(HandleKind kind) {
    return liveHandles[static_cast<std::uint8_t>(kind)];
}

template <typename Object>
class HandleTable {
public:
    constexpr explicit HandleTable(HandleKind kind) : tableKind(kind) {}

    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Takes ownership of object and returns its handle, never 0.
    HandleValue Add(std::unique_ptr<Object> object) {
        std::uint32_t index;
        if (freeSlots.empty()) {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        } else {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        slots[index].object = std::move(object);
        ++liveHandles[static_cast<std::uint8_t>(tableKind)];
        return Compose(index, slots[index].generation);
    }

    // The live object the handle names, or null for a stale, foreign or made-up handle.
    Object* Find(HandleValue handle) const {
        const Slot* slot = SlotOf(handle);
        return slot != nullptr ? slot->object.get() : nullptr;
    }

    // Ends the handle and hands back its object; null when the handle names nothing.
    std::unique_ptr<Object> Remove(HandleValue handle) {
        Slot* slot = const_cast<Slot*>(SlotOf(handle));
        if (slot == nullptr) {
            return nullptr;
        }
        std::unique_ptr<Object> object = std::move(slot->object);
        slot->generation = (slot->generation + 1) & kGenerationMask;
        freeSlots.push_back(IndexOf(handle));
        --liveHandles[static_cast<std::uint8_t>(tableKind)];
        return object;
    }

    // Calls visit(handle, object) for every live object, in slot order. visit may remove the
    // object it is given but no other.
    template <typename Visit>
    void ForEach(Visit visit) {
        for (std::uint32_t index = 0; index < slots.size(); ++index) {
            if (slots[index].object != nullptr) {
                visit(Compose(index, slots[index].generation), *slots[index].object);
            }
        }
    }

    std::size_t Count() const { return slots.size() - freeSlots.size(); }

private:
    static constexpr std::uint32_t kGenerationMask = 0xFFFFFF;

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };

    HandleValue Compose(std::uint32_t index, std::uint32_t generation) const {
        return (static_cast<HandleValue>(tableKind) << 56) | (static_cast<HandleValue>(generation) << 32) |
               (static_cast<HandleValue>(index) + 1);
    }

    static std::uint32_t IndexOf(HandleValue handle) {
        return static_cast<std::uint32_t>(handle & 0xFFFFFFFF) - 1;
    }

    const Slot* SlotOf(HandleValue handle) const {
        if ((handle >> 56) != static_cast<HandleValue>(tableKind) || (handle & 0xFFFFFFFF) == 0) {
            return nullptr;
        }
        const std::uint32_t index = IndexOf(handle);
        if (index >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[index];
        const auto generation = static_cast<std::uint32_t>((handle >> 32) & kGenerationMask);
        return slot.object != nullptr && slot.generation == generation ? &slot : nullptr;
    }

    HandleKind tableKind;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// A handle type of the platform API (HWND, HPEN, ...) from a table's value, and back.
template <typename Handle>
Handle ToHandle(HandleValue value) {
    return reinterpret_cast<Handle>(value);
}

template <typename Handle>
HandleValue FromHandle(Handle handle) {
    return reinterpret_cast<HandleValue>(handle);
}

}  // namespace win::handles
