// The "AnalogMeter" window class: a child control whose window text is its scale description,
// which takes its range with WM_USER + 1 (minimum in the low, maximum in the high 16 bits of
// lParam, each signed) and the value to show with WM_USER (wParam, a signed 32-bit number).
#pragma once

#include "win/user.h"

namespace anamtr {

inline constexpr const char* kMeterClassName = "AnalogMeter";
inline constexpr win::UINT kSetValueMessage = win::WM_USER;
inline constexpr win::UINT kSetRangeMessage = win::WM_USER + 1;

// Registers the class for every module of the program; true when it is registered afterwards
// (by this call or an earlier one).
bool RegisterMeterClass();
void UnregisterMeterClass();

}  // namespace anamtr
