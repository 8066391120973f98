// The kernel's resource calls over the registered modules. A loaded resource is the found
// resource itself: the data stay in the module's table, so loading copies nothing and there is
// nothing to free.
#include "resource/module_registry.h"
#include "win/kernel.h"

namespace win {

using resource::EntryOfResource;
using resource::ResourceEntry;

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    return resource::FindModuleResource(module, name, type);
}

HGLOBAL LoadResource(HMODULE module, HRSRC found) {
    return EntryOfResource(found, module) != nullptr ? static_cast<HGLOBAL>(found) : nullptr;
}

LPVOID LockResource(HGLOBAL loaded) {
    const ResourceEntry* entry = EntryOfResource(static_cast<HRSRC>(loaded), nullptr);
    // Callers of the original get a plain pointer to read-only data; so do ours.
    return entry != nullptr ? const_cast<BYTE*>(entry->bytes) : nullptr;
}

DWORD SizeofResource(HMODULE module, HRSRC found) {
    const ResourceEntry* entry = EntryOfResource(found, module);
    return entry != nullptr ? entry->size : 0;
}

BOOL FreeResource(HGLOBAL loaded) {
    return EntryOfResource(static_cast<HRSRC>(loaded), nullptr) != nullptr ? FALSE : TRUE;
}

}  // namespace win
