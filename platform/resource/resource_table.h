// A module's resources as the resource compiler links them in: one entry per resource, its data
// in the binary forms of the platform's resource formats.
#pragma once

#include <cstddef>

#include "win/base.h"

namespace win::resource {

// A resource's type or name: a number, or a text in capitals (the compiler writes names so).
struct ResourceKey {
    WORD id;           // the number, when name is null
    const char* name;  // the text, or null
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    WORD language;
    const BYTE* bytes;
    DWORD size;
};

struct ResourceTable {
    const ResourceEntry* entries;
    std::size_t count;
};

}  // namespace win::resource
