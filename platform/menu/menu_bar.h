// A top-level window's menu bar: where its items lie in the bar, how it is drawn, and opening one
// of its items. Where the bar itself lies in the frame the window manager tells.
#pragma once

#include <optional>
#include <vector>

#include "win/user.h"

namespace win::menu {

// The items' rectangles in the bar (in the coordinates bar is given in), left to right.
std::vector<RECT> MenuBarItemRects(HMENU menu, const RECT& bar);
void DrawMenuBarItems(HDC dc, HMENU menu, const RECT& bar, int highlighted);
// The item of the window's menu bar (at bar, in screen coordinates) at a screen point.
std::optional<std::size_t> MenuBarItemAt(HWND window, const RECT& bar, POINT screen);
// Opens the item's pop-up menu below it (the bar at bar, on screen) and posts the command chosen
// as WM_COMMAND; an item without a pop-up menu posts its own command.
void OpenMenuBarItem(HWND window, const RECT& bar, std::size_t index, bool byKeyboard);

}  // namespace win::menu
