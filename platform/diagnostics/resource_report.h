// What the program holds of the platform's resources, for finding leaks in a program that runs for
// months: its windows, GDI objects, device contexts, menus, memory blocks, timers, sockets, open
// files and metafiles, with the process's descriptors and resident memory. A user asks for it with
// QUORVEL_RESOURCE_REPORT naming a file ("-" for the standard error): a line of the counts is
// appended there whenever the process gets SIGUSR1, and once more when it ends.
#pragma once

#include <string>

namespace win::diagnostics {

// One line, "windows=3 gdi=12 ... rss_kb=14236", without a line end.
std::string ResourceCounts();

// Called by the message queue each time it is about to wait: the first call looks at the
// variable and arms the signal and the report at the end; later calls write a report the signal
// asked for. Does nothing when the variable is not set.
void ServeResourceReport();

}  // namespace win::diagnostics
