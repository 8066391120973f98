// The pieces of the Windows 95 look the controls share: solid fills in system colours, the
// arrow glyphs of scroll bars and combo boxes, the check mark.
#pragma once

#include <string>

#include "win/gdi.h"
#include "win/user.h"

namespace win::controls {

void FillSystem(HDC dc, const RECT& rect, int colorIndex);
void FillColor(HDC dc, const RECT& rect, COLORREF color);

enum class ArrowDirection { Up, Down, Left, Right };
// A solid triangle centred in rect, its base `size` pixels wide (odd sizes look best).
void DrawArrow(HDC dc, const RECT& rect, ArrowDirection direction, int size, COLORREF color);
// The 7 x 7 tick of a check box, its top-left corner at (x, y).
void DrawCheckMark(HDC dc, int x, int y, COLORREF color);
// The face of a push button or scroll-bar box: raised edges around the face colour, or the flat
// pressed look (a shadow frame), filled with fill.
void DrawButtonFace(HDC dc, const RECT& rect, bool pressed, HBRUSH fill);

// DrawTextA in the context's colours, or, for a disabled control, embossed: a highlight copy one
// pixel down and right under a shadow-coloured one.
void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled);

}  // namespace win::controls
