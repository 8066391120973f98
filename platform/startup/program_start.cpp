// The public start-up calls over the display backends, the module registry and the code page.
#include "win/startup.h"

#include "display/x11/backend_selection.h"
#include "resource/module_registry.h"
#include "text/windows1252.h"

namespace win {

bool SelectDisplayFromEnvironment() {
    return display::SelectBackendFromEnvironment();
}

HINSTANCE RegisterProgramResources(const resource::ResourceTable& resources) {
    return resource::RegisterModuleResources(resources, resource::ModuleRole::Program);
}

std::string TextOfArgument(std::string_view argument) {
    return text::Text1252FromUtf8(argument);
}

void HandOverClipboard() {
    display::HandOverClipboard();
}

}  // namespace win
