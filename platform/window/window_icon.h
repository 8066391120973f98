// A window's icons: its own (WM_SETICON), shown before its class icon, on the desktop and while
// the platform draws it minimised.
#pragma once

#include "win/user.h"
#include "window/window_object.h"

namespace win::window {

// The window's own big icon, else its small one, else its class icon; null for none.
HICON ShownIcon(const WindowObject& window);
// WM_SETICON's default: stores the icon of that kind, answers the previous one.
LRESULT SetOwnIcon(HWND window, WPARAM kind, HICON icon);
// WM_GETICON's default.
LRESULT OwnIcon(const WindowObject& window, WPARAM kind);

}  // namespace win::window
