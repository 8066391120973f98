// How menus look (Windows 95): the menu font, items in the button-face colour, the highlighted
// item in the selection colours, greyed items embossed, separators etched, check marks.
#pragma once

#include "menu/menu_object.h"
#include "win/gdi.h"

namespace win::menu {

constexpr int kPopupBorder = 3;
constexpr int kPopupItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kCheckColumn = 18;
constexpr int kShortcutGap = 18;
constexpr int kMenuBarItemPadding = 6;

// The width a text of the menu takes (without its '&' marks), shortcut part included.
int MenuTextWidth(const std::string& text);
// One item in rect: its text (the part after a tab right-aligned), greyed, highlighted, checked.
void DrawMenuItem(HDC dc, const MenuItem& item, const RECT& rect, bool highlighted, bool grayed,
                  bool inBar);

}  // namespace win::menu
