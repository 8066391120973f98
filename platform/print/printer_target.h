// The target of a printer device context: its page, and the job that runs on it. Drawing goes
// onto the page of the running job; outside a job it goes nowhere, as on a printer that has
// not started a document.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gdi/draw_target.h"
#include "print/page_setup.h"
#include "print/print_destination.h"
#include "print/print_job.h"
#include "win/gdi.h"

namespace win::print {

class PrinterTarget final : public gdi::DrawTarget {
  public:
    PrinterTarget(DocumentFormat format, PrintDestination destination, PageSetup setup);

    void Draw(gdi::DrawOp&& op) override;
    gdi::SurfaceRef Pixels() override { return {}; }
    gdi::DeviceCaps Caps() const override;
    SIZE Extent() const override;
    bool Busy() const override { return InAbortProcedure(); }

    const PageSetup& Setup() const { return setup; }

    // The job. self is the context, as the abort procedure is given it. Results as the
    // escapes give them: positive, or an SP_ error.
    void SetAbortProc(ABORTPROC procedure) { abortProc = procedure; }
    // output, when not empty, names a file to write instead of the port.
    int StartDoc(HDC self, std::string_view name, std::string_view output);
    int StartPage() const;
    int EndPage(HDC self);
    int EndDoc(HDC self);
    int AbortDoc();
    bool Running() const { return job != nullptr; }
    // While the abort procedure runs the context must stay: it is inside one of its calls.
    bool InAbortProcedure() const { return abortProcedureDepth > 0; }

  private:
    // The abort procedure's answer (true: go on), and false once the job has been aborted
    // from inside it.
    bool KeepGoing(HDC self);
    // The file of a destination that names one; false when there is no such file or spooler.
    bool Resolve(PrintDestination& where) const;

    DocumentFormat format;
    PrintDestination destination;
    PageSetup setup;
    ABORTPROC abortProc = nullptr;
    std::unique_ptr<PrintJob> job;
    int abortProcedureDepth = 0;
    bool abortRequested = false;
};

// The set-up a printer context of device and port starts with: the one kept for them, else the
// CUPS destination's default paper, else A4.
PageSetup StartingSetup(std::string_view device, std::string_view port);
// The printer context for a driver (PDF or PS) and port; null for a driver that is neither.
HDC CreatePrinterContext(std::string_view driver, std::string_view device, std::string_view port);
// The drivers' document formats: "PDF", "PS", in any letter case, with or without ".DRV".
bool DriverFormat(std::string_view driver, DocumentFormat& format);

}  // namespace win::print
