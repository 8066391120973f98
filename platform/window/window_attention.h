// A window asking for the user's attention (FlashWindow, FlashWindowEx), which lasts until the
// window is next activated.
#pragma once

#include "win/user.h"

namespace win::window {

// The window became active: whatever attention it asked for it has now.
void EndAttentionRequest(HWND window);

}  // namespace win::window
