/*
 * Holds the pointer to the backend in use; while it is null, callers get the headless display.
 */
#include "display/display_backend.h"

#include "display/headless_display.h"

namespace win::display {

namespace {
DisplayBackend* selected = nullptr;
}

DisplayBackend& CurrentDisplay() {
    return selected != nullptr ? *selected : Headless();
}

void SelectDisplay(DisplayBackend* backend) {
    selected = backend;
}

}  // namespace win::display
