// What the monitor's command line asks of it. Its one argument is the UDP port, of which only the
// leading number counts (what follows is ignored). A first argument starting with "--" is an
// option instead: --help and --version are answered at once, before anything needs a display;
// any other is refused. A single '-' still begins a port: "-5" is the port -5, told as out of
// range.
#pragma once

#include <string>

namespace quorvel {

enum class ProgramRequest {
    Run,            // the monitor, on the port the arguments name
    ShowUsage,      // --help
    ShowVersion,    // --version
    UnknownOption,  // any other first argument starting with "--"
};

ProgramRequest RequestOf(int argc, const char* const* argv);

// What --help and --version print.
extern const char* const kUsageText;
std::string VersionText();

}  // namespace quorvel
