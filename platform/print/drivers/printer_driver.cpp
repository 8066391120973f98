// A printer driver of the platform's own, PDF.DRV or PS.DRV (QUORVEL_DRIVER_PDF says which):
// the set-up entry DEVICEMODE, which programs find with GetProcAddress. The printing itself is
// the platform's; the library is loaded into a program that exports the platform.
#include "print/driver_setup.h"

extern "C" __attribute__((visibility("default"))) void DEVICEMODE(win::HWND owner, win::HMODULE,
                                                                  char* device, char* port) {
#if QUORVEL_DRIVER_PDF
    constexpr auto kFormat = win::print::DocumentFormat::Pdf;
#else
    constexpr auto kFormat = win::print::DocumentFormat::PostScript;
#endif
    win::print::RunDriverSetup(owner, kFormat, device, port);
}
