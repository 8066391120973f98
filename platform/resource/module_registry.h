// The modules whose resources the platform knows. An instance handle stands for a registered
// module's resource table: the program's own, and those of the libraries it loads.
#pragma once

#include <optional>
#include <span>

#include "resource/resource_table.h"
#include "win/base.h"

namespace win::resource {

enum class ModuleRole {
    Program,  // found by a null module handle; registering another program replaces it
    Library,
};

// Registers table (which must outlive the registration) and returns the module's handle.
HINSTANCE RegisterModuleResources(const ResourceTable& table, ModuleRole role);

// Forgets the module; every handle of it and of its resources fails from then on.
bool UnregisterModuleResources(HINSTANCE module);

// The handle of the module's resource of that name and type, by the rules of FindResourceA;
// null when the module or the resource is missing.
HRSRC FindModuleResource(HINSTANCE module, LPCSTR name, LPCSTR type);

// The entry a resource handle names, or null for a handle of no live module. When module is not
// null, the resource must also belong to it.
const ResourceEntry* EntryOfResource(HRSRC resource, HINSTANCE module);

// The data of a resource, by the rules of FindResourceA; nothing when it is missing.
std::optional<std::span<const BYTE>> FindResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type);

}  // namespace win::resource
