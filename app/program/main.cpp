// quorvel: the accelerator status monitor. Its one optional argument is the UDP port to listen
// on; the arguments are joined into one command line, of which only the leading number counts.
#include <cstdio>
#include <string>

#include "display/x11/backend_selection.h"
#include "program/quit_signal.h"
#include "program/quorvel_application.h"
#include "resource/module_registry.h"
#include "win/user.h"

namespace {

std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int index = 1; index < argc; ++index) {
        line += index > 1 ? " " : "";
        line += argv[index];
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    // Says on the standard error why no window can show.
    if (!win::display::SelectBackendFromEnvironment()) {
        return 1;
    }
    if (!quorvel::InstallQuitSignals()) {
        std::fputs("quorvel: SIGTERM and SIGINT will end the monitor at once\n", stderr);
    }
    const win::HINSTANCE instance = win::resource::RegisterModuleResources(
        QuorvelModuleResources(), win::resource::ModuleRole::Program);
    return toolkit::ProgramEntry(quorvel::QuorvelApplication::Create, instance, nullptr,
                                 CommandLine(argc, argv).c_str(), win::SW_SHOWNORMAL);
}
