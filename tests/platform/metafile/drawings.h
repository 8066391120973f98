// Drawing routines that the tests run once straight onto a bitmap and once through a metafile.
#pragma once

#include <cstdio>
#include <vector>

#include "win/gdi.h"

namespace metafile_test {

using namespace win;

// What the history plot draws: a black background, yellow labels on black in a font made for the
// size and deleted afterwards, green axes with ticks, a 360-point white trace, and every selection
// put back at the end.
inline void DrawPlot(HDC dc, int width, int height) {
    const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    const HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    LOGFONTA description{};
    // 380 / 30 gives 12. A positive height is that of the whole character cell, where a negative
    // one would be that of the characters alone.
    description.lfHeight = width / 30;
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "Times New Roman");
    const HFONT font = CreateFontIndirectA(&description);

    const HGDIOBJ oldBrush = SelectObject(dc, black);
    // Reaches one pixel past each side so that the pen's outline falls outside the picture: at a
    // width of 380 it lies at x = -1 and x = 380, and only the black fill shows.
    Rectangle(dc, -1, -1, width + 1, height + 1);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 0));
    SetBkColor(dc, RGB(0, 0, 0));
    TextOutA(dc, width - 360, height - 150, "T0 = 01.02.1996 12:34:56", -1);
    // The literal is split because \xB5 directly followed by A would be read as one longer hex
    // escape.
    TextOutA(dc, width - 360, height - 130,
             "4000 \xB5"
             "A",
             -1);
    const HGDIOBJ oldPen = SelectObject(dc, green);
    MoveToEx(dc, 0, height - 16, nullptr);
    LineTo(dc, width, height - 16);
    // Seven ticks 60 apart, from x = 375 to x = 15 at a width of 380. The last one runs up to
    // height - 150 instead of down by 4 and so becomes the vertical axis.
    for (int s = 0; s <= 6; ++s) {
        const int x = width - (5 + 60 * s);
        MoveToEx(dc, x, height - 16, nullptr);
        LineTo(dc, x, s == 6 ? height - 150 : height - 12);
        char label[8];
        std::snprintf(label, sizeof label, "%d", -s);
        TextOutA(dc, width - (8 + 60 * s), height - 13, label, -1);
    }
    TextOutA(dc, width - 338, height - 13, "  h", -1);
    SelectObject(dc, white);
    MoveToEx(dc, width - 366, height - 16, nullptr);
    for (int k = 0; k < 360; ++k) {
        // The remainder stays within 0 to 100, so the trace keeps between height - 16 and height -
        // 116. The first LineTo ends where MoveToEx began, which still counts as a point of its
        // own: 361 in all.
        LineTo(dc, width + k - 366, height - (16 + (k * 7) % 101));
    }
    // The old objects go back first, because an object must not be deleted while it is selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteObject(white);
    DeleteObject(green);
    DeleteObject(black);
}

// Clips, saved states, alignment, opaque and transparent text, fill modes.
inline void DrawClipsAndStates(HDC dc, int width, int height) {
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    const HPEN red = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    const HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 128, 0));
    const int level = SaveDC(dc);
    IntersectClipRect(dc, 10, 10, width - 10, height / 2);
    SelectObject(dc, blue);
    SelectObject(dc, red);
    Ellipse(dc, 0, 0, width, height);
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, width - 20, 40, "clipped, right", -1);
    // Takes back the clip, brush, pen, alignment and background mode together, so the text further
    // down is opaque again.
    RestoreDC(dc, level);
    const HRGN region = CreateRectRgn(5, height / 2, width / 2, height - 5);
    SelectClipRgn(dc, region);
    // SelectClipRgn works with a copy, so the region can go at once.
    DeleteObject(region);
    SelectObject(dc, dotted);
    // The five points cross over themselves as a star. WINDING fills its middle, which the
    // alternate mode would leave open.
    SetPolyFillMode(dc, WINDING);
    const POINT star[] = {{10, height - 10},
                          {40, height / 2},
                          {70, height - 10},
                          {5, height - 40},
                          {75, height - 40}};
    Polygon(dc, star, 5);
    SelectClipRgn(dc, nullptr);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    TextOutA(dc, width * 3 / 4, height - 30, "centre, opaque", -1);
    // Stock objects take the place of the dotted pen before it is deleted. Alignment and fill mode
    // stay changed at the end, which gives a replay something to put back.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(dotted);
    DeleteObject(red);
    DeleteObject(blue);
}

// Fills and lines that go round the pen: FillRect, FrameRect, PatBlt, SetPixel, Polyline,
// DrawTextA with a mnemonic, and a pattern brush.
inline void DrawFillsAndText(HDC dc, int width, int height) {
    const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    const RECT band{0, 0, width, 20};
    FillRect(dc, &band, grey);
    const RECT frame{5, 25, width - 5, height - 5};
    FrameRect(dc, &frame, grey);
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    PatBlt(dc, 10, 30, 30, 20, PATCOPY);
    // BLACKNESS ignores the selected brush, unlike PATCOPY before it.
    PatBlt(dc, 45, 30, 30, 20, BLACKNESS);
    for (int x = 80; x < 120; x += 3) {
        SetPixel(dc, x, 35, RGB(200, 0, 200));
    }
    const POINT zigzag[] = {{10, 60}, {30, 80}, {50, 60}, {70, 80}, {90, 60}};
    Polyline(dc, zigzag, 5);
    RECT label{10, 85, width - 10, 120};
    DrawTextA(dc, "&Print the plot and a long line that is cut", -1, &label,
              DT_SINGLELINE | DT_CENTER);
    // Red and blue, then blue and red, each as 0x00RRGGBB: a checkerboard of single pixels.
    const std::uint32_t checks[] = {0x00FF0000, 0x000000FF, 0x000000FF, 0x00FF0000};
    const HBITMAP tile = CreateBitmap(2, 2, 1, 32, checks);
    const HBRUSH pattern = CreatePatternBrush(tile);
    // The brush keeps its own pattern, so the tile is no longer needed.
    DeleteObject(tile);
    SelectObject(dc, pattern);
    Rectangle(dc, 20, 125, width - 20, height - 10);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
    DeleteObject(grey);
}

// The name only labels failures. The routine must draw to the size it is given and leave none of
// its own objects selected.
struct Drawing {
    const char* name;
    void (*draw)(HDC dc, int width, int height);
};

// A routine added here is also covered by the comparison of replayed with straight drawing.
inline std::vector<Drawing> Drawings() {
    return {{"plot", DrawPlot},
            {"clips and states", DrawClipsAndStates},
            {"fills and text", DrawFillsAndText}};
}

}  // namespace metafile_test
