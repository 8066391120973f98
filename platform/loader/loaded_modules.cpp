/*
 * Loads shared objects through the system's dynamic loader and counts their loads per handle. Each
 * LoadedModule owns one dlopen reference, which its destructor closes once Release has taken the
 * count to zero and removed it. The system returns the same pointer for a library that is already
 * open, and Load relies on this to recognise a repeated load, whatever path it came by.
 */
#include "loader/loaded_modules.h"

#include <dlfcn.h>
#include <link.h>

#include "win/module_exports.h"

namespace win::loader {

LoadedModule::~LoadedModule() {
    dlclose(dl);
}

void* LoadedModule::OwnSymbol(const char* name) const {
    void* symbol = dlsym(dl, name);
    if (symbol == nullptr) {
        return nullptr;
    }
    // dlsym also searches the libraries this one uses; only the library's own exports count.
    link_map* own = nullptr;
    link_map* holder = nullptr;
    Dl_info info{};
    // dlinfo gives this library's link map, dladdr1 that of the object in which the symbol's
    // address lies; a symbol found in a dependency has a different one. Note the opposite
    // conventions: dlinfo returns 0 on success, dladdr1 returns 0 on failure.
    if (dlinfo(dl, RTLD_DI_LINKMAP, &own) != 0 ||
        dladdr1(symbol, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0 ||
        holder != own) {
        return nullptr;
    }
    return symbol;
}

// The table is itself an exported symbol. Fetching it with OwnSymbol keeps a library without a
// table from answering with the table of one it uses.
void* LoadedModule::OrdinalEntry(unsigned ordinal) const {
    const auto* table =
        static_cast<const ModuleOrdinalTable*>(OwnSymbol(QUORVEL_MODULE_ORDINALS_SYMBOL));
    if (table == nullptr || table->exports == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < table->count; ++i) {
        if (table->exports[i].ordinal == ordinal) {
            return reinterpret_cast<void*>(table->exports[i].entry);
        }
    }
    return nullptr;
}

handles::HandleValue LoadedModules::Load(const std::filesystem::path& file) {
    // Unresolved symbols fail the load here rather than the call later.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return 0;
    }
    handles::HandleValue known = 0;
    modules.ForEach([&](handles::HandleValue handle, LoadedModule& module) {
        if (module.Library() == library) {
            known = handle;
            ++module.loads;
        }
    });
    if (known != 0) {
        dlclose(library);  // the module holds the system's reference already
        return known;
    }
    return modules.Add(std::make_unique<LoadedModule>(library));
}

bool LoadedModules::Release(handles::HandleValue handle) {
    LoadedModule* module = modules.Find(handle);
    if (module == nullptr) {
        return false;
    }
    // A module in the table has a count of at least 1, so this cannot wrap below zero. The pointer
    // must not be used after Remove.
    if (--module->loads == 0) {
        modules.Remove(handle);
    }
    return true;
}

LoadedModules& ProcessModules() {
    static LoadedModules modules;
    return modules;
}

}  // namespace win::loader
