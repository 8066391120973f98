// The printing calls: making a device context for a printer (or the display), the escapes of a
// printer context and the document calls that run the same job.
#include <strings.h>

#include <cstring>
#include <string_view>

#include "gdi/device_context.h"
#include "print/printer_target.h"
#include "win/gdi.h"

namespace win {

namespace {

// Gives the printer behind a device context, or null when the handle is unknown or belongs to
// another kind of device. The cast relies on the kind: CreatePrinterContext pairs
// DeviceKind::Printer with a PrinterTarget.
print::PrinterTarget* PrinterOf(HDC dc) {
    gdi::DeviceContext* context = gdi::FindDC(dc);
    if (context == nullptr || context->Kind() != gdi::DeviceKind::Printer) {
        return nullptr;
    }
    return static_cast<print::PrinterTarget*>(&context->Target());
}

// Must list the same escapes as the switch in Escape, since this is the answer programs get to
// QUERYESCSUPPORT.
bool Supported(int escape) {
    switch (escape) {
        case NEWFRAME:
        case ABORTDOC:
        case QUERYESCSUPPORT:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC:
        case GETPHYSPAGESIZE:
            return true;
        default:
            return false;
    }
}

// A new page starts with the position at the origin, as on a fresh sheet.
int AfterPage(HDC dc, int result) {
    if (result > 0) {
        MoveToEx(dc, 0, 0, nullptr);
    }
    return result;
}

}  // namespace

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, LPCVOID) {
    if (driver == nullptr) {
        return nullptr;
    }
    // Any name other than DISPLAY, compared without regard to case, is tried as a printer driver;
    // CreatePrinterContext returns null for one it does not know. Null names become empty strings
    // because a string_view cannot be made from null.
    if (strcasecmp(driver, "DISPLAY") != 0) {
        return print::CreatePrinterContext(driver, device != nullptr ? device : "",
                                           output != nullptr ? output : "");
    }
    return gdi::AddScreenContext();
}

int Escape(HDC dc, int escape, int count, LPCSTR inData, LPVOID outData) {
    print::PrinterTarget* printer = PrinterOf(dc);
    if (printer == nullptr) {
        // 0 means unsupported to a program that asks, so a query on a context that is no printer
        // gets an answer and not an error.
        return escape == QUERYESCSUPPORT ? 0 : SP_ERROR;
    }
    switch (escape) {
        case QUERYESCSUPPORT: {
            if (inData == nullptr || count < static_cast<int>(sizeof(int))) {
                return 0;
            }
            int asked = 0;
            // Copied bytewise because inData is a char pointer and need not be aligned for an int.
            std::memcpy(&asked, inData, sizeof asked);
            return Supported(asked) ? 1 : 0;
        }
        case SETABORTPROC:
            printer->SetAbortProc(reinterpret_cast<ABORTPROC>(const_cast<char*>(inData)));
            return 1;
        case STARTDOC: {
            // A positive count bounds the name, which still ends at an earlier null: Report with a
            // count of 3 gives Rep, with 10 gives Report. With a count of 0 or less the text must
            // be null-terminated.
            const std::string_view name =
                inData == nullptr
                    ? std::string_view()
                    : std::string_view(inData,
                                       count > 0 ? strnlen(inData, static_cast<std::size_t>(count))
                                                 : std::strlen(inData));
            return printer->StartDoc(dc, name, {});
        }
        case NEWFRAME:
            return AfterPage(dc, printer->EndPage(dc));
        case ENDDOC:
            return printer->EndDoc(dc);
        case ABORTDOC:
            return printer->AbortDoc();
        case GETPHYSPAGESIZE: {
            if (outData == nullptr) {
                return SP_ERROR;
            }
            // Device units for the sheet as it lies: upright A4 gives 2480 by 3508.
            const SIZE page = printer->Extent();
            *static_cast<POINT*>(outData) = POINT{page.cx, page.cy};
            return 1;
        }
        default:
            return 0;
    }
}

int StartDocA(HDC dc, const DOCINFOA* document) {
    print::PrinterTarget* printer = PrinterOf(dc);
    if (printer == nullptr || document == nullptr) {
        return SP_ERROR;
    }
    const char* name = document->lpszDocName != nullptr ? document->lpszDocName : "";
    const char* output = document->lpszOutput != nullptr ? document->lpszOutput : "";
    // An empty output keeps the destination chosen from the context's port; any other text is
    // taken as a file for this document alone.
    return printer->StartDoc(dc, name, output);
}

int StartPage(HDC dc) {
    print::PrinterTarget* printer = PrinterOf(dc);
    return printer != nullptr ? printer->StartPage() : SP_ERROR;
}

int EndPage(HDC dc) {
    print::PrinterTarget* printer = PrinterOf(dc);
    return printer != nullptr ? AfterPage(dc, printer->EndPage(dc)) : SP_ERROR;
}

int EndDoc(HDC dc) {
    print::PrinterTarget* printer = PrinterOf(dc);
    return printer != nullptr ? printer->EndDoc(dc) : SP_ERROR;
}

int AbortDoc(HDC dc) {
    print::PrinterTarget* printer = PrinterOf(dc);
    return printer != nullptr ? printer->AbortDoc() : SP_ERROR;
}

int SetAbortProc(HDC dc, ABORTPROC procedure) {
    print::PrinterTarget* printer = PrinterOf(dc);
    if (printer == nullptr) {
        return SP_ERROR;
    }
    printer->SetAbortProc(procedure);
    return 1;
}

}  // namespace win
