#include "display/headless_display.h"

namespace win::display {

void HeadlessDisplay::Bell(UINT beepType) { bells.push_back(beepType); }

HeadlessDisplay& Headless() {
    static HeadlessDisplay display;
    return display;
}

}  // namespace win::display
