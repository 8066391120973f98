/*
 * Classifies the command line by its first argument alone and supplies the texts that answer
 * --help and --version. Later arguments are not examined, so an option placed after a port has no
 * effect here.
 */
#include "program/program_request.h"

#include <cstring>

#include "quorvel_version.h"

namespace quorvel {

const char* const kUsageText =
    "usage: quorvel [PORT]\n"
    "The accelerator status monitor: shows the status datagrams that the facility's control\n"
    "system sends to UDP port PORT on a live panel, keeps the history of the beam currents, and\n"
    "logs every change of the status lines to Quorvel.Txt in the working directory.\n"
    "\n"
    "  PORT       the UDP port to listen on (default 43981); only its leading number counts,\n"
    "             and 0 runs the monitor unconnected, on the computer's clock\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "The monitor needs an X display (DISPLAY). quorvel(1) tells of the profile, the environment\n"
    "and the exit statuses.\n";

ProgramRequest RequestOf(int argc, const char* const* argv) {
    // The argc test must come first, since argv[1] may be null without arguments. Only two
    // characters are compared, so a bare "--" also counts as an option.
    if (argc < 2 || std::strncmp(argv[1], "--", 2) != 0) {
        return ProgramRequest::Run;
    }
    // Whole-string comparison: "--helpme" falls through to UnknownOption.
    if (std::strcmp(argv[1], "--help") == 0) {
        return ProgramRequest::ShowUsage;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        return ProgramRequest::ShowVersion;
    }
    return ProgramRequest::UnknownOption;
}

std::string VersionText() {
    return std::string("quorvel ") + QUORVEL_VERSION + "\n";
}

}  // namespace quorvel
