// A program's start and end: the display it shows on, the resources it brings, the texts the
// system hands it, and what it leaves on the desktop when it ends. A program's main() calls these
// around the toolkit's ProgramEntry; nothing else of the platform's start-up is the program's.
#pragma once

#include <string>
#include <string_view>

#include "win/base.h"

namespace win::resource {
struct ResourceTable;
}  // namespace win::resource

// The resources the build links into a program (quorvel_add_resources in its CMakeLists.txt).
const win::resource::ResourceTable& QuorvelModuleResources();

namespace win {

// Connects to the X server of $DISPLAY and makes it the display in use for the rest of the
// program. When DISPLAY is unset or its server cannot be opened it says so on the standard error
// and returns false; the program then ends with a failure status.
bool SelectDisplayFromEnvironment();

// Registers the program's resources (which must outlive the program's windows) and returns the
// program's instance handle, the one a null module handle stands for.
HINSTANCE RegisterProgramResources(const resource::ResourceTable& resources);

// An argument the system passed on the command line, in UTF-8, as a text of the platform's code
// page (Windows-1252): characters the code page lacks become '?'.
std::string TextOfArgument(std::string_view argument);

// The program is about to end: what it still offers on the desktop's clipboard is handed to the
// desktop's clipboard manager, when one runs, so that a copy outlives the program. Waits at most
// a few seconds for the manager. Nothing happens without a display in use.
void HandOverClipboard();

}  // namespace win
