// One document being printed: its pages drawn onto a Cairo PDF or PostScript surface at 300
// device units per inch, written to a spool file as they are ended, and at the end either put
// in place as the file asked for or sent to CUPS in chunks. A job dropped before its end leaves
// no file and no CUPS job.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gdi/cairo_renderer.h"
#include "gdi/draw_op.h"
#include "gdi/surface_ref.h"
#include "print/document_format.h"
#include "print/page_setup.h"
#include "print/print_destination.h"
#include "print/spool_file.h"

namespace win::print {

class PrintJob {
  public:
    // The destination is a file or CUPS (a named destination or the default); the title is
    // UTF-8. Nothing when the spool file or the surface cannot be made.
    static std::unique_ptr<PrintJob> Begin(DocumentFormat format, const PageSetup& setup,
                                           PrintDestination destination, std::string title);
    ~PrintJob();

    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    void Draw(const gdi::DrawOp& op);
    // Puts the page out (as many times as the copies ask); the next drawing is on a new page.
    // False when the document can no longer be written.
    bool EndPage();
    // Ends the document and delivers it. keepGoing is asked before every chunk sent to the
    // spooler and while the spooler is waited for; false cancels the job. A positive result, or
    // an SP_ error.
    int Finish(const std::function<bool()>& keepGoing);
    // The bytes the document has taken so far.
    long long SpooledBytes() const { return spool->Size(); }

  private:
    PrintJob(DocumentFormat format, const PageSetup& setup, PrintDestination destination,
             std::string title, std::unique_ptr<SpoolFile> spool);
    bool MakeSurface();
    int SendToCups(const std::function<bool()>& keepGoing);
    static cairo_status_t WriteSpool(void* job, const unsigned char* data, unsigned int length);

    DocumentFormat format;
    PageSetup setup;
    PrintDestination destination;
    std::string title;
    std::unique_ptr<SpoolFile> spool;
    gdi::SurfaceRef surface;
    std::unique_ptr<gdi::CairoRenderer> renderer;
    bool pageDrawn = false;
    bool spoolFailed = false;
};

}  // namespace win::print
