// A metafile's object table: the slots that its create records fill and its select and delete
// records name. A new object takes the lowest free slot, so that a recorder and every player of
// its records agree on the numbers. The recorder keeps the objects it was given; a player keeps
// the objects it made (null where it could not make one: the slot is taken all the same).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "win/gdi.h"

namespace win::metafile {

class ObjectTable {
  public:
    explicit ObjectTable(std::size_t slotLimit) : limit(slotLimit) {}

    // The slot the object now holds; nothing when every slot is taken.
    std::optional<std::uint16_t> Add(HGDIOBJ object) {
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (!slots[slot]) {
                slots[slot] = object;
                return static_cast<std::uint16_t>(slot);
            }
        }
        if (slots.size() >= limit) {
            return std::nullopt;
        }
        slots.emplace_back(object);
        return static_cast<std::uint16_t>(slots.size() - 1);
    }

    // The object of a slot in use; nothing for a free or unknown slot.
    std::optional<HGDIOBJ> At(std::size_t slot) const {
        return slot < slots.size() ? slots[slot] : std::nullopt;
    }

    std::optional<std::uint16_t> Find(HGDIOBJ object) const {
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot] == object) {
                return static_cast<std::uint16_t>(slot);
            }
        }
        return std::nullopt;
    }

    void Free(std::size_t slot) {
        if (slot < slots.size()) {
            slots[slot].reset();
        }
    }

    // How many slots were ever needed at once: the table size a player must provide.
    std::size_t SlotsNeeded() const { return slots.size(); }

    std::vector<HGDIOBJ> Objects() const {
        std::vector<HGDIOBJ> objects;
        for (const auto& slot : slots) {
            if (slot && *slot != nullptr) {
                objects.push_back(*slot);
            }
        }
        return objects;
    }

  private:
    std::size_t limit;
    std::vector<std::optional<HGDIOBJ>> slots;
};

}  // namespace win::metafile
