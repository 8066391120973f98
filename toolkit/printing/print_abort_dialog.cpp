/*
 * Shows the document's name during a job and turns a command into the job's abort flag.
 */
#include "toolkit/printing/print_abort_dialog.h"

#include "toolkit/controls/static_text.h"
#include "toolkit/printing/print_job_state.h"
#include "toolkit/printing/printer.h"

namespace toolkit {

PrintAbortDialog::PrintAbortDialog(Window* parent, const char* name)
    : ModelessDialog(kTemplate, parent), documentName(name) {
    // Shown only once documentName is set, since OnInitDialog reads it.
    Show();
}

PrintAbortDialog::~PrintAbortDialog() {
    delete documentText;
    Close();
}

win::INT_PTR PrintAbortDialog::OnInitDialog() {
    delete documentText;
    documentText = new StaticText(kDocumentItem, *this);
    documentText->SetText(documentName);
    return 0;
}

win::INT_PTR PrintAbortDialog::OnCommand(int, int) {
    PrintJobState& job = JobState();
    // Set here directly, so that the cancel counts even with no current printer; PrintAbortProc
    // then stops pumping and returns FALSE.
    job.userAbort = 1;
    if (job.currentPrinter != nullptr) {
        job.currentPrinter->Abort();
    }
    return 0;
}

}  // namespace toolkit
