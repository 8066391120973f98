// A combo box's drop-down list is a list box in a pop-up window of its own; it tells its combo
// box how the user left it.
#pragma once

#include "win/base.h"

namespace win::controls {

// The user chose the list's current item (chosen), or clicked outside the list to close it.
void ComboListEnded(HWND combo, bool chosen);

}  // namespace win::controls
