// What the window manager needs of a display: the seam between the platform core and the server
// (or no server) that shows its windows.
#pragma once

#include "win/base.h"

namespace win::display {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // Sounds the display's bell for a MessageBeep of the given type.
    virtual void Bell(UINT beepType) = 0;
};

// The backend in use. Until a program or a test selects one, this is the headless backend.
DisplayBackend& CurrentDisplay();

// Makes backend the one in use; null returns to the headless backend. The caller keeps ownership.
void SelectDisplay(DisplayBackend* backend);

}  // namespace win::display
