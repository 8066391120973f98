// The libraries loaded with LoadLibraryA, each once however often it was loaded: a library
// loaded again gets the handle it has and counts one more load; the last FreeLibrary unloads it.
#pragma once

#include <filesystem>
#include <memory>

#include "handles/handle_table.h"

namespace win::loader {

class LoadedModule {
  public:
    explicit LoadedModule(void* library) : dl(library) {}
    ~LoadedModule();

    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // The address of the library's own exported symbol of that name; null when the library
    // lacks it, even if a library it uses has it.
    void* OwnSymbol(const char* name) const;
    // The entry the library's ordinal table gives for ordinal, or null.
    void* OrdinalEntry(unsigned ordinal) const;

    void* Library() const { return dl; }
    unsigned loads = 1;

  private:
    void* dl;
};

class LoadedModules {
  public:
    // The module's handle value; 0 when the file is no library the system can load.
    handles::HandleValue Load(const std::filesystem::path& file);
    LoadedModule* Find(handles::HandleValue handle) const { return modules.Find(handle); }
    // False when the handle names no module.
    bool Release(handles::HandleValue handle);

  private:
    handles::HandleTable<LoadedModule> modules{handles::HandleKind::Module};
};

LoadedModules& ProcessModules();

}  // namespace win::loader
