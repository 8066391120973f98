// The four pictures of the message boxes, drawn by the platform itself: a red stop sign with a
// white cross (MB_ICONSTOP), a white bubble with a blue question mark (MB_ICONQUESTION), a yellow
// warning triangle with a black exclamation mark (MB_ICONEXCLAMATION), a white bubble with a blue
// "i" (MB_ICONINFORMATION).
#pragma once

#include "win/gdi.h"

namespace win::dialog {

constexpr int kMessageIconSize = 32;

// Draws the picture for the MB_ICON bits of type with its top left corner at origin; nothing for
// a type without an icon.
void DrawMessageIcon(HDC dc, UINT iconType, POINT origin);

}  // namespace win::dialog
