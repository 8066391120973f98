#include "commdlg/common_dialog_module.h"

#include "resource/module_registry.h"

namespace win::commdlg {

HINSTANCE CommonDialogModule() {
    // A library module: the program's own resources stay the ones a null handle finds.
    static const HINSTANCE module =
        resource::RegisterModuleResources(CommonDialogResources(), resource::ModuleRole::Library);
    return module;
}

}  // namespace win::commdlg
