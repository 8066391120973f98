/*
 * Makes printer contexts and runs their documents. CreatePrinterContext picks the format from the
 * driver name, the destination from the port and the sheet from the set-up, and stores them in a
 * PrinterTarget, which holds at most one PrintJob: StartDoc creates it, Draw and EndPage feed it,
 * EndDoc or AbortDoc drops it. EndPage and EndDoc run the program's abort procedure through
 * KeepGoing while the job is in use, so StartDoc, EndPage and EndDoc are refused from inside that
 * procedure and AbortDoc is put off.
 */
#include "print/printer_target.h"

#include <strings.h>

#include <filesystem>

#include "files/file_name_lookup.h"
#include "gdi/device_context.h"
#include "gdi/gdi_object.h"
#include "print/cups_client.h"
#include "print/print_file_dialog.h"
#include "text/windows1252.h"

namespace win::print {

namespace {

constexpr int kPrinterBitsPerPixel = 24;

// Every job its own number, as the spooler numbers jobs, whatever the destination.
int NextJobNumber() {
    static int last = 0;
    // Wraps to 1 instead of overflowing, because StartDoc's result must stay positive to count as
    // success.
    last = last == 0x7FFFFFFF ? 1 : last + 1;
    return last;
}

// The set-up kept for the device and port, else the CUPS destination's default paper, else A4.
PageSetup SetupFor(std::string_view device, std::string_view port,
                   const PrintDestination& destination) {
    if (auto kept = ReadPageSetup(device, port)) {
        return *kept;
    }
    PageSetup setup = PageSetup::Of(Papers().front(), false, 1);
    const bool spooled = destination.kind == PrintDestination::Kind::CupsDestination ||
                         destination.kind == PrintDestination::Kind::CupsDefault;
    // CUPS is asked only when the document goes there; a file destination keeps A4.
    if (const auto media = spooled ? cups::DefaultMedia(destination.name) : std::nullopt) {
        // A near match takes the listed size, upright: 216000 by 279000 becomes Letter at 215900
        // by 279400.
        if (const Paper* paper = PaperOfSize(media->widthMicrons, media->heightMicrons)) {
            return PageSetup::Of(*paper, false, 1);
        }
        // The name is cleared so that A4 does not label another size; 100000 by 150000 microns
        // stays as it is and gives 1181 by 1772 units.
        setup.paper.clear();
        setup.widthMicrons = media->widthMicrons;
        setup.heightMicrons = media->heightMicrons;
    }
    return setup;
}

}  // namespace

PrinterTarget::PrinterTarget(DocumentFormat documentFormat, PrintDestination where,
                             PageSetup pageSetup)
    : format(documentFormat), destination(std::move(where)), setup(std::move(pageSetup)) {}

void PrinterTarget::Draw(gdi::DrawOp&& op) {
    // Drawing outside a document has no page to go to and is dropped.
    if (job) {
        job->Draw(op);
    }
}

gdi::DeviceCaps PrinterTarget::Caps() const {
    return {DT_RASPRINTER, setup.WidthUnits(), setup.HeightUnits(), kDotsPerInch,
            kPrinterBitsPerPixel};
}

SIZE PrinterTarget::Extent() const {
    return {setup.WidthUnits(), setup.HeightUnits()};
}

bool PrinterTarget::Resolve(PrintDestination& where) const {
    using Kind = PrintDestination::Kind;
    switch (where.kind) {
        case Kind::AskForFile: {
            const auto chosen = AskForPrintFile();
            if (!chosen) {
                return false;
            }
            where = {Kind::File, *chosen};
            return Resolve(where);
        }
        case Kind::File: {
            // The lookup gets the directory current when the document starts, not when the context
            // was made.
            const auto path = files::PathForName(where.name, std::filesystem::current_path());
            if (!path) {
                return false;
            }
            where.name = path->string();
            return true;
        }
        case Kind::CupsDestination:
            // Asked again because the spooler's destinations can change after the context was
            // made.
            return cups::HasDestination(where.name);
        case Kind::CupsDefault:
            return !cups::DefaultDestination().empty();
    }
    return false;
}

int PrinterTarget::StartDoc(HDC, std::string_view name, std::string_view output) {
    if (job || InAbortProcedure()) {
        return SP_ERROR;
    }
    // Resolve changes this copy and not the member, so a context on FILE: asks for a name at each
    // document that gives no output of its own.
    PrintDestination where =
        output.empty() ? destination
                       : PrintDestination{PrintDestination::Kind::File, std::string(output)};
    if (!Resolve(where)) {
        return SP_ERROR;
    }
    // An abort put off during an earlier document leaves this set; kept, it would stop the new one
    // at its first page.
    abortRequested = false;
    job = PrintJob::Begin(format, setup, std::move(where), text::Utf8From1252(name));
    return job ? NextJobNumber() : SP_ERROR;
}

int PrinterTarget::StartPage() const {
    return job ? 1 : SP_ERROR;
}

int PrinterTarget::EndPage(HDC self) {
    if (!job || InAbortProcedure()) {
        return SP_ERROR;
    }
    // A page that fails ends the document: the job is dropped, and ending a page or the document
    // returns SP_ERROR until another StartDoc succeeds.
    if (!job->EndPage()) {
        job.reset();
        return SP_OUTOFDISK;
    }
    if (!KeepGoing(self)) {
        job.reset();
        return SP_APPABORT;
    }
    return 1;
}

int PrinterTarget::EndDoc(HDC self) {
    if (!job || InAbortProcedure()) {
        return SP_ERROR;
    }
    const int result = job->Finish([this, self] { return KeepGoing(self); });
    job.reset();
    return result;
}

int PrinterTarget::AbortDoc() {
    if (!job) {
        return SP_ERROR;
    }
    // From inside the abort procedure the job is in use: it ends when the procedure returns.
    if (InAbortProcedure()) {
        // KeepGoing reads this once the procedure returns and stops the job even if the procedure
        // returned TRUE.
        abortRequested = true;
        return 1;
    }
    job.reset();
    return 1;
}

bool PrinterTarget::KeepGoing(HDC self) {
    if (abortProc != nullptr) {
        ++abortProcedureDepth;
        const BOOL goOn = abortProc(self, 0);
        --abortProcedureDepth;
        if (goOn == FALSE) {
            return false;
        }
    }
    return !abortRequested;
}

bool DriverFormat(std::string_view driver, DocumentFormat& format) {
    // PDF.DRV, pdf and ps.drv are all accepted; a name with a directory in front matches nothing.
    if (driver.size() > 4 && strncasecmp(driver.data() + driver.size() - 4, ".DRV", 4) == 0) {
        driver.remove_suffix(4);
    }
    if (driver.size() == 3 && strncasecmp(driver.data(), "PDF", 3) == 0) {
        format = DocumentFormat::Pdf;
        return true;
    }
    if (driver.size() == 2 && strncasecmp(driver.data(), "PS", 2) == 0) {
        format = DocumentFormat::PostScript;
        return true;
    }
    return false;
}

PrintDestination DestinationOf(std::string_view port) {
    return ChooseDestination(port,
                             [](const std::string& name) { return cups::HasDestination(name); });
}

PageSetup StartingSetup(std::string_view device, std::string_view port) {
    // Makes the same choice as CreatePrinterContext, so the dialog opens on what a new context
    // would get.
    return SetupFor(device, port, DestinationOf(port));
}

HDC CreatePrinterContext(std::string_view driver, std::string_view device, std::string_view port) {
    DocumentFormat format{};
    if (!DriverFormat(driver, format)) {
        return nullptr;
    }
    PrintDestination destination = DestinationOf(port);
    PageSetup setup = SetupFor(device, port, destination);
    // Measured before setup is moved into the target below.
    const RECT page{0, 0, setup.WidthUnits(), setup.HeightUnits()};
    auto context = std::make_unique<gdi::DeviceContext>(
        gdi::DeviceKind::Printer,
        std::make_unique<PrinterTarget>(format, std::move(destination), std::move(setup)),
        POINT{0, 0}, page);
    context->State().font = gdi::PrinterDefaultFont();
    return gdi::AddDC(std::move(context));
}

}  // namespace win::print
