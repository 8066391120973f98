// ANAMTR.DLL as the programs that load it see it: the library's name, its initialisation entry
// (by ordinal), and the "AnalogMeter" window class it registers, a child control whose window
// text is its scale description. The class takes its range with kSetRangeMessage (minimum in the
// low, maximum in the high 16 bits of lParam, each signed) and the value to show with
// kSetValueMessage (wParam, a signed 32-bit number).
#pragma once

#include "win/user.h"

namespace anamtr {

inline constexpr const char* kLibraryName = "ANAMTR.DLL";

// GetProcAddress(library, MAKEINTRESOURCEA(kInitialiseOrdinal)), called once at start with the
// program's main window and three zeros. Returns 1 when the class is registered afterwards, else 0.
inline constexpr win::WORD kInitialiseOrdinal = 5;
using InitialiseEntry = win::LONG_PTR (*)(win::HWND, win::DWORD, win::DWORD, win::DWORD);

inline constexpr const char* kMeterClassName = "AnalogMeter";
inline constexpr win::UINT kSetValueMessage = win::WM_USER;
inline constexpr win::UINT kSetRangeMessage = win::WM_USER + 1;

}  // namespace anamtr
