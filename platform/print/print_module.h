// The resources of the printing dialogs, compiled from print.rc into the platform and
// registered as a module of their own the first time a printing dialog needs them.
#pragma once

#include "resource/resource_table.h"
#include "win/base.h"

// The table the resource compiler makes of print.rc.
const win::resource::ResourceTable& PrintResources();

namespace win::print {

HINSTANCE PrintModule();

inline constexpr const char* kPrintFileTemplate = "PRINTTOFILE";
inline constexpr const char* kDriverSetupTemplate = "DRIVERSETUP";

}  // namespace win::print
