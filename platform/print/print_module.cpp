/*
 * The function-local static registers the resource table once; later calls return the same handle.
 */
#include "print/print_module.h"

#include "resource/module_registry.h"

namespace win::print {

HINSTANCE PrintModule() {
    static const HINSTANCE module =
        resource::RegisterModuleResources(PrintResources(), resource::ModuleRole::Library);
    return module;
}

}  // namespace win::print
