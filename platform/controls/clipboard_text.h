// The text the edit controls cut, copy and paste. The desktop's clipboard comes with the X11
// backend; until then these keep the text within the process, behind the same two calls the
// controls will go on using.
#pragma once

#include <string>
#include <string_view>

#include "win/base.h"

namespace win::controls {

// Puts text on the clipboard for owner; false when that failed.
bool PutClipboardText(HWND owner, std::string_view text);
// The clipboard's text; empty when it holds none.
std::string ClipboardText(HWND requester);

}  // namespace win::controls
