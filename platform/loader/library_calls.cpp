// LoadLibraryA, GetProcAddress and FreeLibrary over the system's dynamic loader.
#include <string>

#include "loader/library_file.h"
#include "loader/loaded_modules.h"
#include "win/kernel.h"

namespace win {

namespace {

using handles::FromHandle;
using handles::ToHandle;

// A failed load returns its error as the handle, a value of 32 or less, as the platform's
// callers test it.
HMODULE Failure(DWORD error) {
    SetLastError(error);
    return ToHandle<HMODULE>(error);
}

// GetProcAddress takes either a pointer to a name or an ordinal in the pointer's low 16 bits. With
// nothing above those bits, as in the value 5, the argument is an ordinal and must not be read as
// text; a null name counts as ordinal 0.
bool IsOrdinal(LPCSTR name) {
    return (reinterpret_cast<UINT_PTR>(name) >> 16) == 0;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
    if (name == nullptr || *name == '\0') {
        return Failure(ERROR_FILE_NOT_FOUND);
    }
    // The folders are collected anew for each load, so a change to the process's LD_LIBRARY_PATH
    // counts from the next call on.
    const auto file = loader::FindLibrary(name, loader::LibraryFolders());
    if (!file) {
        return Failure(ERROR_FILE_NOT_FOUND);
    }
    // The file exists at this point, so 0 means that the system's loader refused it; hence an
    // error other than that for a missing file.
    const handles::HandleValue module = loader::ProcessModules().Load(*file);
    if (module == 0) {
        return Failure(ERROR_BAD_FORMAT);
    }
    return ToHandle<HMODULE>(module);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    const loader::LoadedModule* loaded = loader::ProcessModules().Find(FromHandle(module));
    if (loaded == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* entry =
        IsOrdinal(name)
            ? loaded->OrdinalEntry(static_cast<unsigned>(reinterpret_cast<UINT_PTR>(name)))
            : loaded->OwnSymbol(name);
    if (entry == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(entry);
}

// Each successful LoadLibraryA needs one call of this. TRUE says only that the handle was known
// and one load was given back; the library stays while other loads remain.
BOOL FreeLibrary(HMODULE module) {
    if (!loader::ProcessModules().Release(FromHandle(module))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

}  // namespace win
