// Small "Button", "Static", "Edit" and "AnalogMeter" window classes for the dialog manager's
// tests, registered under the standard names only when the platform has none of its own, so
// that the tests run on the real controls once they are there. They speak the dialog manager's
// side of the protocol: WM_GETDLGCODE, BM_CLICK (BN_CLICKED to the parent), BM_SETSTYLE,
// BM_GETCHECK / BM_SETCHECK, WM_SETFONT / WM_GETFONT, EM_SETSEL; and they paint their text with
// their font, so that screenshots show the layout.
#pragma once

#include "win/user.h"

namespace dialog_test {

void RegisterStandInControls();

// The last EM_SETSEL an "Edit" stand-in received: its window, start and end.
struct Selection {
    win::HWND window;
    win::WPARAM start;
    win::LPARAM end;
};
const Selection& LastSelection();

}  // namespace dialog_test
