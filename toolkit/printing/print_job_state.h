// The print job state of the whole program: at most one job runs at a time. It is shared by
// the printer that runs the job, its abort procedure and its abort dialog.
#pragma once

#include <cstdint>

#include "win/gdi.h"

namespace toolkit {

class Printer;
class PrintAbortDialog;

struct PrintJobState {
    std::int32_t userAbort = 0;
    PrintAbortDialog* abortDialog = nullptr;
    Printer* currentPrinter = nullptr;
    // Whether PrintAbortProc is the running job's abort procedure: a job runs from its start to
    // its end.
    bool abortProcInstalled = false;
};

PrintJobState& JobState();

// The running job's abort procedure: pumps the thread's messages (the abort dialog's through
// the dialog manager, all others to their windows) until there are none or the user has
// cancelled. A quit message ends the job and is handed on. Both arguments are ignored. Non-zero
// lets the job go on.
win::BOOL PrintAbortProc(win::HDC dc, int error);

}  // namespace toolkit
