/*
 * Draws the message box pictures with plain GDI shapes at fixed offsets inside a 32 by 32 square
 * at the given origin. DrawMessageIcon picks one drawing function by the icon bits; each draws its
 * shape with a Pencil, and Sign puts the character over the bubble and the triangle.
 */
#include "dialog/message_box_icons.h"

#include "win/user.h"

namespace win::dialog {

namespace {

// Selects a pen and a brush for the lifetime of the object.
class Pencil {
  public:
    Pencil(HDC target, COLORREF line, COLORREF fill, int width = 1)
        : dc(target), pen(CreatePen(PS_SOLID, width, line)), brush(CreateSolidBrush(fill)) {
        previousPen = SelectObject(dc, pen);
        previousBrush = SelectObject(dc, brush);
    }
    // The old objects are selected again first, because a pen or brush must not be deleted while
    // it is still selected into a device context.
    ~Pencil() {
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    // A copy would delete the same pen and brush twice.
    Pencil(const Pencil&) = delete;
    Pencil& operator=(const Pencil&) = delete;

  private:
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ previousPen;
    HGDIOBJ previousBrush;
};

void Sign(HDC dc, const RECT& area, const char* mark, COLORREF color) {
    // A negative height asks for 22 units of character height, without the internal leading.
    const HFONT font = CreateFontA(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                                   "Times New Roman");
    const HGDIOBJ previous = SelectObject(dc, font);
    const int mode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT rect = area;
    DrawTextA(dc, mark, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, mode);
    SelectObject(dc, previous);
    DeleteObject(font);
}

void Stop(HDC dc, POINT o) {
    {
        // The inner block puts the previous pen and brush back before the next Pencil selects its
        // own.
        Pencil pencil(dc, RGB(128, 0, 0), RGB(255, 0, 0));
        Ellipse(dc, o.x + 1, o.y + 1, o.x + 31, o.y + 31);
    }
    Pencil cross(dc, RGB(255, 255, 255), RGB(255, 255, 255), 3);
    MoveToEx(dc, o.x + 10, o.y + 10, nullptr);
    LineTo(dc, o.x + 22, o.y + 22);
    MoveToEx(dc, o.x + 22, o.y + 10, nullptr);
    LineTo(dc, o.x + 10, o.y + 22);
}

void Bubble(HDC dc, POINT o, const char* mark) {
    {
        Pencil pencil(dc, RGB(0, 0, 0), RGB(255, 255, 255));
        const POINT tail[] = {{o.x + 8, o.y + 22}, {o.x + 4, o.y + 31}, {o.x + 15, o.y + 25}};
        // The tail goes first so that the ellipse covers its upper edge and the two look like one
        // shape.
        Polygon(dc, tail, 3);
        Ellipse(dc, o.x + 1, o.y + 1, o.x + 31, o.y + 27);
    }
    Sign(dc, RECT{o.x + 1, o.y + 1, o.x + 31, o.y + 27}, mark, RGB(0, 0, 255));
}

void Warning(HDC dc, POINT o) {
    {
        Pencil pencil(dc, RGB(0, 0, 0), RGB(255, 255, 0));
        const POINT triangle[] = {{o.x + 16, o.y + 1}, {o.x + 31, o.y + 29}, {o.x + 1, o.y + 29}};
        Polygon(dc, triangle, 3);
    }
    // The area starts 6 pixels below the triangle's tip, which sets the mark lower, where the
    // triangle is wide.
    Sign(dc, RECT{o.x + 1, o.y + 7, o.x + 31, o.y + 29}, "!", RGB(0, 0, 0));
}

}  // namespace

void DrawMessageIcon(HDC dc, UINT iconType, POINT origin) {
    switch (iconType & MB_ICONMASK) {
        case MB_ICONHAND:
            Stop(dc, origin);
            break;
        case MB_ICONQUESTION:
            Bubble(dc, origin, "?");
            break;
        case MB_ICONEXCLAMATION:
            Warning(dc, origin);
            break;
        case MB_ICONASTERISK:
            Bubble(dc, origin, "i");
            break;
        default:
            break;
    }
}

}  // namespace win::dialog
