// quorvel: the accelerator status monitor. Its one optional argument is the UDP port to listen
// on; the arguments are joined into one command line, of which only the leading number counts.
// --help and --version are answered on the standard output before any display is needed.
#include <cstdio>
#include <string>

#include "program/program_request.h"
#include "program/quit_signal.h"
#include "program/quorvel_application.h"
#include "win/startup.h"
#include "win/user.h"

namespace {

constexpr int kUsageError = 2;

std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int index = 1; index < argc; ++index) {
        line += index > 1 ? " " : "";
        line += argv[index];
    }
    return line;
}

// An answer that did not reach the standard output (a full disk, a closed pipe) is a failure.
int Answer(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fputs("quorvel: cannot write to the standard output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    switch (quorvel::RequestOf(argc, argv)) {
        case quorvel::ProgramRequest::ShowUsage:
            return Answer(quorvel::kUsageText);
        case quorvel::ProgramRequest::ShowVersion:
            return Answer(quorvel::VersionText());
        case quorvel::ProgramRequest::UnknownOption:
            std::fprintf(stderr,
                         "quorvel: unknown option %s\nusage: quorvel [PORT] (see quorvel --help)\n",
                         argv[1]);
            return kUsageError;
        case quorvel::ProgramRequest::Run:
            break;
    }
    // Says on the standard error why no window can show.
    if (!win::SelectDisplayFromEnvironment()) {
        return 1;
    }
    if (!quorvel::InstallQuitSignals()) {
        std::fputs("quorvel: SIGTERM and SIGINT will end the monitor at once\n", stderr);
    }
    const win::HINSTANCE instance = win::RegisterProgramResources(QuorvelModuleResources());
    const int exitCode =
        toolkit::ProgramEntry(quorvel::QuorvelApplication::Create, instance, nullptr,
                              CommandLine(argc, argv).c_str(), win::SW_SHOWNORMAL);
    // A plot copied last stays on the clipboard after the monitor has gone.
    win::HandOverClipboard();
    return exitCode;
}
