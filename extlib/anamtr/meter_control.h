// The "AnalogMeter" window class's registration (its messages: anamtr/analog_meter.h).
#pragma once

#include "anamtr/analog_meter.h"

namespace anamtr {

// Registers the class for every module of the program; true when it is registered afterwards
// (by this call or an earlier one).
bool RegisterMeterClass();
void UnregisterMeterClass();

}  // namespace anamtr
