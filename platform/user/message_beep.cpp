/*
 * Hands the beep to the display backend and always reports success.
 */
#include "display/display_backend.h"
#include "win/user.h"

namespace win {

BOOL MessageBeep(UINT type) {
    display::CurrentDisplay().Bell(type);
    return TRUE;
}

}  // namespace win
