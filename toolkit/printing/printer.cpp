#include "toolkit/printing/printer.h"

#include <cstdio>
#include <cstring>

#include "toolkit/printing/print_abort_dialog.h"
#include "toolkit/printing/print_job_state.h"
#include "toolkit/window/window.h"
#include "win/kernel.h"
#include "win/user.h"

namespace toolkit {

namespace {

constexpr int kProfileEntrySize = 80;
constexpr int kLibraryNameSize = kProfileEntrySize;

// At most 39 characters are kept.
void CopyName(char (&field)[Printer::kNameSize], const char* name) {
    field[0] = '\0';
    if (name != nullptr) {
        const std::size_t length = strnlen(name, Printer::kNameSize - 1);
        std::memcpy(field, name, length);
        field[length] = '\0';
    }
}

}  // namespace

PrintJobState& JobState() {
    static PrintJobState state;
    return state;
}

win::BOOL PrintAbortProc(win::HDC, int) {
    PrintJobState& job = JobState();
    win::MSG message{};
    while (job.userAbort == 0 &&
           win::PeekMessageA(&message, nullptr, 0, 0, win::PM_REMOVE) != win::FALSE) {
        // The program is ending: the quit is handed on to the loop that ends it, and the job
        // ends first.
        if (message.message == win::WM_QUIT) {
            win::PostQuitMessage(static_cast<int>(message.wParam));
            job.userAbort = 1;
            break;
        }
        const win::HWND dialog =
            job.abortDialog != nullptr ? job.abortDialog->GetWindowHandle() : nullptr;
        // Without the dialog's window every message is dispatched too: one dropped would come
        // back (a paint that is never done is made again at once) and the job would never end.
        if (dialog == nullptr || win::IsDialogMessageA(dialog, &message) == win::FALSE) {
            win::TranslateMessage(&message);
            win::DispatchMessageA(&message);
        }
    }
    return job.userAbort == 0 ? win::TRUE : win::FALSE;
}

bool Printer::JobRunning() {
    return JobState().abortProcInstalled;
}

void Printer::AbortRunningJob() {
    if (JobRunning()) {
        JobState().userAbort = 1;
    }
}

bool Printer::AnotherJobRuns() const {
    const PrintJobState& job = JobState();
    return job.abortProcInstalled && job.currentPrinter != this;
}

Printer::Printer() : DrawingDevice(KindPrinter) {
    // A printer made while a job runs must not take that job's dialog from it.
    if (!JobRunning()) {
        JobState().abortDialog = nullptr;
    }
    ReadDefaultPrinter();
}

Printer::Printer(const char* device, const char* driver, const char* port)
    : DrawingDevice(KindPrinter) {
    CopyName(deviceName, device);
    CopyName(driverName, driver);
    CopyName(portName, port);
    if (!JobRunning()) {
        JobState().abortDialog = nullptr;
    }
    Open();
}

// A job whose printer goes away ends with it; its dialog is left as it is.
Printer::~Printer() {
    PrintJobState& job = JobState();
    if (job.currentPrinter == this) {
        job.abortDialog = nullptr;
        job.currentPrinter = nullptr;
        job.abortProcInstalled = false;
    }
    if (GetHandle() != nullptr) {
        win::DeleteDC(GetHandle());
    }
}

// The entry reads "device,driver,port"; blanks after a comma are skipped.
void Printer::ReadDefaultPrinter() {
    char entry[kProfileEntrySize] = {};
    if (win::GetProfileStringA("windows", "Device", "", entry, kProfileEntrySize) == 0) {
        ReportError("Unable to read printer info in WIN.INI");
        return;
    }
    const char* parts[3] = {entry, nullptr, nullptr};
    int found = 1;
    for (char* at = entry; *at != '\0' && found < 3;) {
        if (*at != ',') {
            at = win::CharNextA(at);
            continue;
        }
        *at++ = '\0';
        while (*at == ' ') {
            ++at;
        }
        parts[found++] = at;
    }
    CopyName(deviceName, parts[0]);
    CopyName(driverName, parts[1]);
    CopyName(portName, parts[2]);
    Open();
}

void Printer::Open() {
    SetHandle(win::CreateDCA(driverName, deviceName, portName, nullptr));
}

int Printer::StartDocument(const char* documentName, Window* parent) {
    if (GetHandle() == nullptr || AnotherJobRuns()) {
        return 0;
    }
    PrintJobState& job = JobState();
    job.abortProcInstalled = true;
    job.currentPrinter = this;
    job.userAbort = 0;
    auto* dialog = new PrintAbortDialog(parent, documentName);
    if (dialog->GetWindowHandle() == nullptr) {
        delete dialog;
        dialog = nullptr;
    }
    job.abortDialog = dialog;
    if (parent != nullptr) {
        parent->Disable();
    }
    win::Escape(GetHandle(), win::SETABORTPROC, 0,
                reinterpret_cast<const char*>(&PrintAbortProc), nullptr);
    const int nameLength = static_cast<int>(std::strlen(documentName));
    if (win::Escape(GetHandle(), win::STARTDOC, nameLength, documentName, nullptr) < 0) {
        // A job abandoned while it started (the program ending, say) is no failure to report.
        if (job.userAbort == 0) {
            ReportError("Unable to start printing of %s", documentName);
        }
        failed = 1;
        return 0;
    }
    win::POINT page{};
    win::Escape(GetHandle(), win::GETPHYSPAGESIZE, 0, nullptr, &page);
    SetExtent(0, 0, page.x, page.y);
    return 1;
}

int Printer::NewPage() {
    if (JobState().userAbort != 0 || failed != 0 || GetHandle() == nullptr) {
        return 1;
    }
    if (win::Escape(GetHandle(), win::NEWFRAME, 0, nullptr, nullptr) < 0) {
        failed = 1;
    } else {
        MoveTo(0, 0);
    }
    return 1;
}

int Printer::EndDocument(Window* parent) {
    if (AnotherJobRuns()) {
        return 0;
    }
    PrintJobState& job = JobState();
    int result = 0;
    if (job.userAbort == 0 && failed == 0 && GetHandle() != nullptr &&
        win::Escape(GetHandle(), win::ENDDOC, 0, nullptr, nullptr) >= 0) {
        result = 1;
    }
    if (parent != nullptr) {
        parent->Enable();
    }
    if (job.abortDialog != nullptr) {
        delete job.abortDialog;
        job.abortDialog = nullptr;
    }
    job.abortProcInstalled = false;
    job.currentPrinter = nullptr;
    return result;
}

void Printer::Abort() {
    JobState().userAbort = 1;
}

int Printer::SetupDriver(Window* parent) {
    char library[kLibraryNameSize] = {};
    std::snprintf(library, sizeof library, "%s%s", driverName,
                  std::strchr(driverName, '.') == nullptr ? ".DRV" : "");
    const win::HMODULE module = win::LoadLibraryA(library);
    const auto value = reinterpret_cast<std::uintptr_t>(module);
    if (value <= 32) {
        ReportError("Unable to load printer driver:  %s  (%x)", library,
                    static_cast<unsigned>(value));
        return 0;
    }
    const auto entry =
        reinterpret_cast<win::LPFNDEVMODE>(win::GetProcAddress(module, "DEVICEMODE"));
    if (entry == nullptr) {
        win::FreeLibrary(module);
        return 0;
    }
    entry(parent != nullptr ? parent->GetWindowHandle() : nullptr, module, deviceName, portName);
    // The set-up is modal: once it returns the driver is needed no more.
    win::FreeLibrary(module);
    return 1;
}

}  // namespace toolkit
