/*
 * Formats resource counts as one line and appends it to a file or the standard error, on a signal
 * or at exit. The signal handler just sets a flag, since allocating and writing files are not
 * permitted there; the next ServeResourceReport call does the writing. Several signals before that
 * call therefore yield one line. The target is stored before the handler and the exit hook are
 * installed, because WriteReport needs it non-null.
 */
#include "diagnostics/resource_report.h"

#include <dirent.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/timer_table.h"
#include "handles/handle_table.h"

namespace win::diagnostics {

namespace {

using handles::HandleKind;
using handles::LiveHandles;

// This type is one a signal handler may portably write, and volatile makes the main code reread
// it.
volatile std::sig_atomic_t reportAsked = 0;
const char* reportTarget = nullptr;

void AskForReport(int) {
    reportAsked = 1;
}

long OpenDescriptors() {
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return -1;
    }
    long count = 0;
    while (const dirent* entry = readdir(folder)) {
        // Skips the "." and ".." entries, which are not descriptors.
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    closedir(folder);
    return count - 1;  // the folder's own descriptor
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // The offset 6 is the length of "VmRSS:". strtol skips the blanks after it and stops
            // at the unit.
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

void WriteReport(const char* occasion) {
    const std::string line = ResourceCounts() + " (" + occasion + ")\n";
    const bool toStandardError = std::string(reportTarget) == "-";
    // Append mode keeps earlier reports. Opening the file anew for each report means it can be
    // moved away between two of them.
    std::FILE* file = toStandardError ? stderr : std::fopen(reportTarget, "a");
    if (file == nullptr) {
        return;
    }
    std::fputs(line.c_str(), file);
    if (toStandardError) {
        std::fflush(file);
    } else {
        std::fclose(file);
    }
}

void ReportAtExit() {
    WriteReport("exit");
}

}  // namespace

std::string ResourceCounts() {
    struct Count {
        const char* name;
        long value;
    };
    const auto handles = [](HandleKind kind) { return static_cast<long>(LiveHandles(kind)); };
    const Count counts[] = {
        {"windows", handles(HandleKind::Window)},
        {"gdi", handles(HandleKind::GdiObject)},
        {"dcs", handles(HandleKind::DeviceContext)},
        {"menus", handles(HandleKind::Menu)},
        {"blocks", handles(HandleKind::Memory)},
        {"timers", static_cast<long>(core::Timers().Count())},
        {"sockets", handles(HandleKind::Socket)},
        {"files", handles(HandleKind::File)},
        {"metafiles", handles(HandleKind::MetaFile)},
        {"descriptors", OpenDescriptors()},
        {"rss_kb", ResidentKilobytes()},
    };
    std::string line;
    for (const Count& count : counts) {
        line += line.empty() ? "" : " ";
        line += std::string(count.name) + "=" + std::to_string(count.value);
    }
    return line;
}

void ServeResourceReport() {
    // The static initialiser runs once, so the variable is read on the first call and later
    // changes to it have no effect.
    static const bool armed = [] {
        reportTarget = std::getenv("QUORVEL_RESOURCE_REPORT");
        if (reportTarget == nullptr || *reportTarget == '\0') {
            return false;
        }
        struct sigaction action {};
        action.sa_handler = AskForReport;
        sigemptyset(&action.sa_mask);
        // SA_RESTART resumes the interrupted system calls that support it, instead of failing them
        // with EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &action, nullptr);
        std::atexit(ReportAtExit);
        return true;
    }();
    if (armed && reportAsked != 0) {
        // Cleared before writing, so a signal that arrives during the write asks for another
        // report.
        reportAsked = 0;
        WriteReport("signal");
    }
}

}  // namespace win::diagnostics
