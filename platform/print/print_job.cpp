/*
 * Builds the document through Cairo, which hands its output to WriteSpool with the job itself as
 * closure; the job must therefore stay at one address while the surface lives. Begin makes the
 * spool, the job and the surface in that order, Draw and EndPage add pages, and Finish closes the
 * surface before the spool is committed or read. Once Finish has dropped the renderer, Draw does
 * nothing and EndPage returns false.
 */
#include "print/print_job.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <array>

#include "print/cups_client.h"
#include "win/gdi.h"

namespace win::print {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMicronsPerInch = 25400.0;
// 72 / 300 = 0.24 point per device unit, so the 2480 units across A4 span 595.2 points.
constexpr double kPointsPerUnit = kPointsPerInch / kDotsPerInch;
constexpr std::size_t kChunkBytes = 64 * 1024;

double Points(int microns) {
    return microns * kPointsPerInch / kMicronsPerInch;
}

const char* MimeType(DocumentFormat format) {
    return format == DocumentFormat::Pdf ? "application/pdf" : "application/postscript";
}

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Begin(DocumentFormat format, const PageSetup& setup,
                                          PrintDestination destination, std::string title) {
    // Beside is given the final path; the kinds bound for CUPS use an unnamed spool. AskForFile
    // has to be turned into File before this, as PrinterTarget::Resolve does.
    std::unique_ptr<SpoolFile> spool = destination.kind == PrintDestination::Kind::File
                                           ? SpoolFile::Beside(destination.name)
                                           : SpoolFile::Unnamed();
    if (!spool) {
        return nullptr;
    }
    std::unique_ptr<PrintJob> job(new PrintJob(format, setup, std::move(destination),
                                               std::move(title), std::move(spool)));
    return job->MakeSurface() ? std::move(job) : nullptr;
}

PrintJob::PrintJob(DocumentFormat documentFormat, const PageSetup& pageSetup,
                   PrintDestination where, std::string documentTitle,
                   std::unique_ptr<SpoolFile> spoolFile)
    : format(documentFormat),
      setup(pageSetup),
      destination(std::move(where)),
      title(std::move(documentTitle)),
      spool(std::move(spoolFile)) {}

// The renderer goes first: it flushes onto the surface, which then goes with its spool file.
PrintJob::~PrintJob() {
    renderer.reset();
    // Letting the surface go can still make Cairo write through WriteSpool, so spool must be alive
    // here.
    surface = {};
}

bool PrintJob::MakeSurface() {
    const double width = Points(setup.widthMicrons);
    const double height = Points(setup.heightMicrons);
    cairo_surface_t* made =
        format == DocumentFormat::Pdf
            ? cairo_pdf_surface_create_for_stream(&PrintJob::WriteSpool, this, width, height)
            : cairo_ps_surface_create_for_stream(&PrintJob::WriteSpool, this, width, height);
    surface = gdi::SurfaceRef::Adopt(made);
    // Cairo reports failure through an error surface and not a null pointer, so the status has to
    // be asked.
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    if (format == DocumentFormat::Pdf) {
        cairo_pdf_surface_set_metadata(made, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(made, CAIRO_PDF_METADATA_CREATOR, "Quorvel");
    } else {
        const std::string comment = "%%Title: " + title;
        cairo_ps_surface_dsc_comment(made, comment.c_str());
    }
    renderer = std::make_unique<gdi::CairoRenderer>(surface, kPointsPerUnit);
    return true;
}

cairo_status_t PrintJob::WriteSpool(void* closure, const unsigned char* data,
                                    unsigned int length) {
    auto* job = static_cast<PrintJob*>(closure);
    if (!job->spool->Write({data, length})) {
        // Remembered apart from Cairo's status so that Finish can tell a failed spool write,
        // SP_OUTOFDISK, from other surface errors, SP_ERROR.
        job->spoolFailed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void PrintJob::Draw(const gdi::DrawOp& op) {
    if (renderer) {
        renderer->Draw(op);
        pageDrawn = true;
    }
}

bool PrintJob::EndPage() {
    if (!renderer) {
        return false;
    }
    // cairo_surface_copy_page emits the page and keeps its contents, cairo_surface_show_page emits
    // and clears it: 3 copies take two calls of the first and one of the second. The copies of one
    // page follow each other, uncollated.
    for (int copy = 1; copy < setup.copies; ++copy) {
        cairo_surface_copy_page(surface.get());
    }
    cairo_surface_show_page(surface.get());
    pageDrawn = false;
    return !spoolFailed && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

int PrintJob::Finish(const std::function<bool()>& keepGoing) {
    // A page drawn and not ended comes out as the last one.
    if (pageDrawn && !EndPage()) {
        return SP_OUTOFDISK;
    }
    renderer.reset();
    // Finishing writes the end of the document through WriteSpool, so errors can first appear here
    // and the status is checked again afterwards.
    cairo_surface_finish(surface.get());
    if (spoolFailed || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return spoolFailed ? SP_OUTOFDISK : SP_ERROR;
    }
    if (destination.kind == PrintDestination::Kind::File) {
        return spool->Commit() ? 1 : SP_ERROR;
    }
    return SendToCups(keepGoing);
}

// The keepGoing that is asked between chunks is asked as well while the spooler is waited for.
int PrintJob::SendToCups(const std::function<bool()>& keepGoing) {
    cups::Job job(keepGoing);
    // The default destination goes by an empty name; the conditional yields a temporary, which the
    // reference keeps alive to the end of the function.
    const std::string& name =
        destination.kind == PrintDestination::Kind::CupsDestination ? destination.name
                                                                    : std::string();
    const auto failure = [&job] { return job.StoppedByCaller() ? SP_APPABORT : SP_ERROR; };
    if (!spool->Rewind() || !job.Create(name, title, MimeType(format))) {
        return failure();
    }
    std::array<unsigned char, kChunkBytes> chunk{};
    for (;;) {
        // This refusal is seen here rather than by the job, so the job is cancelled explicitly.
        if (!keepGoing()) {
            job.Cancel();
            return SP_APPABORT;
        }
        const long count = spool->Read(chunk);
        if (count < 0 || (count > 0 && !job.Write({chunk.data(),
                                                   static_cast<std::size_t>(count)}))) {
            return failure();  // the job cancels itself
        }
        if (count == 0) {
            return job.Finish() ? 1 : failure();
        }
    }
}

}  // namespace win::print
