// The text the edit controls cut, copy and paste, through the clipboard calls as any program
// makes them (CF_TEXT), so that it reaches the desktop's clipboard and paste takes other
// programs' text.
#pragma once

#include <string>
#include <string_view>

#include "win/base.h"

namespace win::controls {

// Puts text on the clipboard for owner; false when that failed.
bool PutClipboardText(HWND owner, std::string_view text);
// The clipboard's text, up to its terminator; empty when it holds none.
std::string ClipboardText(HWND requester);

}  // namespace win::controls
