// What a library that programs load with LoadLibraryA exports by ordinal. Entries by name are
// the library's own extern "C" functions with default visibility; entries by ordinal are listed
// once, in the library's source, with
//
//     QUORVEL_EXPORT_ORDINALS({5, win::ModuleEntry(&InitialiseMeter)});
//
// GetProcAddress(library, MAKEINTRESOURCEA(5)) then returns InitialiseMeter, cast to FARPROC;
// the caller casts it back to the entry's real type.
#pragma once

#include <cstddef>

#include "win/kernel.h"

namespace win {

struct ModuleOrdinalExport {
    WORD ordinal;
    FARPROC entry;
};

struct ModuleOrdinalTable {
    std::size_t count;
    const ModuleOrdinalExport* exports;
};

template <typename Function>
FARPROC ModuleEntry(Function* function) {
    return reinterpret_cast<FARPROC>(function);
}

}  // namespace win

// The table's symbol; the loader finds it in the library itself, never in one the library uses.
#define QUORVEL_MODULE_ORDINALS_SYMBOL "quorvel_module_ordinals"

#define QUORVEL_EXPORT_ORDINALS(...)                                                          \
    namespace {                                                                               \
    const ::win::ModuleOrdinalExport quorvelModuleOrdinals[] = {__VA_ARGS__};                 \
    }                                                                                         \
    extern "C" __attribute__((visibility("default")))                                         \
    const ::win::ModuleOrdinalTable quorvel_module_ordinals {                                 \
        sizeof quorvelModuleOrdinals / sizeof quorvelModuleOrdinals[0], quorvelModuleOrdinals \
    }
