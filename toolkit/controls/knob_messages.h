// The messages of the knob-like control behind RotKnob, whose window class comes from outside the
// toolkit: what RotKnob sends it, what a dialog asks of it when it is turned (OnKnobScroll), and
// the message it turns with. Ranges are packed as minimum in the low and maximum in the high 16
// bits, each signed.
#pragma once

#include "win/user.h"

namespace toolkit::knob {

inline constexpr win::UINT kSetRangeMessage = win::WM_USER;      // (0, packed range)
inline constexpr win::UINT kGetRangeMessage = win::WM_USER + 1;  // (0, 0): the packed range
inline constexpr win::UINT kSetValueMessage = win::WM_USER + 2;  // (value, 0)
inline constexpr win::UINT kGetValueMessage = win::WM_USER + 3;  // (0, 0): the value
// Sent to the dialog: the scroll code in the low and the position in the high word of wParam,
// the control's window in lParam.
inline constexpr win::UINT kTurnedMessage = win::WM_USER + 10;

}  // namespace toolkit::knob
