// The platform's own module: the resources of the common dialogs, compiled from commdlg.rc into
// the platform, registered the first time a common dialog needs them.
#pragma once

#include "resource/resource_table.h"
#include "win/base.h"

// The table the resource compiler makes of commdlg.rc.
const win::resource::ResourceTable& CommonDialogResources();

namespace win::commdlg {

// The instance handle of the platform's module.
HINSTANCE CommonDialogModule();

// The name of the file dialog's template among the module's resources.
inline constexpr const char* kFileDialogTemplate = "FILEDIALOG";

}  // namespace win::commdlg
