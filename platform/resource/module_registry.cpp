/*
 * Keeps two handle tables, one of modules and one of the resources found in them, behind a single
 * registry for the process. Find searches a module's table in order and gives the matching entry a
 * handle; Entry turns that handle back into the entry. Removing a module also removes the resource
 * handles made for it, so a stale one no longer leads into its table. The tables and their bytes
 * stay with whoever registered them; the records hold pointers.
 */
#include "resource/module_registry.h"

#include <memory>
#include <vector>

#include "handles/handle_table.h"
#include "win/kernel.h"

namespace win::resource {

namespace {

using handles::FromHandle;
using handles::HandleKind;
using handles::HandleTable;
using handles::HandleValue;
using handles::ToHandle;

struct ModuleRecord {
    const ResourceTable* table;
    // The handle given out for each entry, made on the first find so that finding the same
    // resource again returns the same handle and the table of handles never grows past the
    // module's resources. 0: not found yet.
    std::vector<HandleValue> entryHandles;
};

// Carries the owning module so that Entry can refuse a resource asked for under another module's
// handle.
struct ResourceRecord {
    HandleValue module;
    const ResourceEntry* entry;
};

class ModuleRegistry {
  public:
    HandleValue Register(const ResourceTable& table, ModuleRole role) {
        auto record = std::make_unique<ModuleRecord>();
        record->table = &table;
        // Sized once and not resized later, so an index here is the same index in table.entries.
        record->entryHandles.assign(table.count, 0);
        const HandleValue module = modules.Add(std::move(record));
        if (role == ModuleRole::Program) {
            program = module;
        }
        return module;
    }

    bool Unregister(HandleValue module) {
        std::unique_ptr<ModuleRecord> record = modules.Remove(module);
        if (record == nullptr) {
            return false;
        }
        // Entries that were not found hold 0 and have nothing to remove.
        for (HandleValue resource : record->entryHandles) {
            if (resource != 0) {
                resources.Remove(resource);
            }
        }
        // Cleared so that a null module handle does not go on meaning a module that is gone.
        if (program == module) {
            program = 0;
        }
        return true;
    }

    HandleValue Find(HandleValue module, LPCSTR name, LPCSTR type) {
        // The record made below stores this resolved handle, not the null one, so a resource found
        // through null also passes Entry's check when the program's own handle is given.
        const HandleValue owner = module != 0 ? module : program;
        ModuleRecord* record = modules.Find(owner);
        if (record == nullptr || name == nullptr || type == nullptr) {
            return 0;
        }
        for (std::size_t index = 0; index < record->table->count; ++index) {
            const ResourceEntry& entry = record->table->entries[index];
            // The first match in table order wins; the entry's language is not looked at.
            if (KeyMatches(entry.type, type) && KeyMatches(entry.name, name)) {
                return HandleOfEntry(owner, *record, index);
            }
        }
        return 0;
    }

    const ResourceEntry* Entry(HandleValue resource, HandleValue module) const {
        const ResourceRecord* record = resources.Find(resource);
        if (record == nullptr || (module != 0 && record->module != module)) {
            return nullptr;
        }
        return record->entry;
    }

  private:
    HandleValue HandleOfEntry(HandleValue module, ModuleRecord& record, std::size_t index) {
        // A reference into the record, so the handle made below is remembered for the next find.
        HandleValue& handle = record.entryHandles[index];
        if (handle == 0) {
            handle = resources.Add(std::make_unique<ResourceRecord>(
                ResourceRecord{module, &record.table->entries[index]}));
        }
        return handle;
    }

    // Changes a to z and leaves other characters alone, whatever the locale.
    static char Upper(char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }

    // The loop stops at the end of the shorter text, and the last comparison is true when both end
    // there: ICON and icon match, ICON and ICONS do not.
    static bool SameText(const char* left, const char* right) {
        for (; *left != '\0' && *right != '\0'; ++left, ++right) {
            if (Upper(*left) != Upper(*right)) {
                return false;
            }
        }
        return *left == *right;
    }

    // "#123" names the number 123, as on the original platform.
    static std::optional<WORD> NumberOfText(const char* text) {
        // A lone # is no number and is compared as text.
        if (text[0] != '#' || text[1] == '\0') {
            return std::nullopt;
        }
        unsigned value = 0;
        for (const char* digit = text + 1; *digit != '\0'; ++digit) {
            // Testing the value before each digit keeps it at or below 65535 * 10 + 9, so it
            // cannot overflow however many digits follow. #70000 passes the loop, fails the range
            // test after it and is then treated as text.
            if (*digit < '0' || *digit > '9' || value > 0xFFFF) {
                return std::nullopt;
            }
            value = value * 10 + static_cast<unsigned>(*digit - '0');
        }
        return value <= 0xFFFF ? std::optional<WORD>(static_cast<WORD>(value)) : std::nullopt;
    }

    // A wanted key is either a number held in the pointer itself or a real text, so IS_INTRESOURCE
    // must be asked before the pointer is read.
    static bool KeyMatches(const ResourceKey& key, LPCSTR wanted) {
        std::optional<WORD> number;
        if (IS_INTRESOURCE(wanted)) {
            number = static_cast<WORD>(reinterpret_cast<UINT_PTR>(wanted));
        } else {
            number = NumberOfText(wanted);
        }
        // Numbers match number keys alone: #5 finds the entry with id 5, not one whose text is #5.
        if (number.has_value()) {
            return key.name == nullptr && key.id == *number;
        }
        return key.name != nullptr && SameText(key.name, wanted);
    }

    HandleTable<ModuleRecord> modules{HandleKind::Module};
    HandleTable<ResourceRecord> resources{HandleKind::Resource};
    HandleValue program = 0;
};

// Built on first use, so a module may register itself while static objects are still being
// constructed.
ModuleRegistry& Registry() {
    static ModuleRegistry registry;
    return registry;
}

}  // namespace

HINSTANCE RegisterModuleResources(const ResourceTable& table, ModuleRole role) {
    return ToHandle<HINSTANCE>(Registry().Register(table, role));
}

bool UnregisterModuleResources(HINSTANCE module) {
    return Registry().Unregister(FromHandle(module));
}

HRSRC FindModuleResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    return ToHandle<HRSRC>(Registry().Find(FromHandle(module), name, type));
}

const ResourceEntry* EntryOfResource(HRSRC resource, HINSTANCE module) {
    return Registry().Entry(FromHandle(resource), FromHandle(module));
}

std::optional<std::span<const BYTE>> FindResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type) {
    // A failed find gives a null handle, which ends as a null entry here. A resource of size 0 is
    // still found and gives an empty span.
    const ResourceEntry* entry = EntryOfResource(FindModuleResource(module, name, type), nullptr);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return std::span<const BYTE>(entry->bytes, entry->size);
}

}  // namespace win::resource
