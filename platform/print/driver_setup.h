// The set-up dialog of the platform's printer drivers (PDF.DRV, PS.DRV): paper, orientation and
// copies for one device on one port, kept in the profile for the printer contexts made after.
#pragma once

#include "print/document_format.h"
#include "win/base.h"

namespace win::print {

// Shows the dialog owned by the window and waits for it; true when the user chose OK and the
// choice was kept.
bool RunDriverSetup(HWND owner, DocumentFormat format, const char* device, const char* port);

}  // namespace win::print
