// One set of drawing operations for every device: each asks the concrete device for its
// context and makes one GDI call on it. Fonts, pens and brushes are selected in brackets: each
// select returns the object selected before, and selecting none puts the device's own back.
#pragma once

#include "toolkit/drawing/drawing_area.h"
#include "win/gdi.h"

namespace toolkit {

class Brush;
class Font;
class Pen;

class DrawingDevice : public DrawingArea {
  public:
    int AverageCharWidth();
    int CharHeight();

    win::BOOL Ellipse(int left, int top, int right, int bottom);
    // Inline: a plot's trace is hundreds of them per paint.
    void MoveTo(int x, int y) { win::MoveToEx(GetHandle(), x, y, nullptr); }
    void LineTo(int x, int y) { win::LineTo(GetHandle(), x, y); }
    void TextOut(int x, int y, const char* text);
    void SetTextColor(win::COLORREF colour);
    void SetBackColor(win::COLORREF colour);
    int SetBackMode(int mode);
    void Rectangle(int left, int top, int right, int bottom);
    win::BOOL Polygon(const win::POINT* points, int count);
    win::BOOL Polyline(const win::POINT* points, int count);
    win::UINT SetTextAlign(win::UINT flags);
    win::BOOL CopyBits(int x, int y, int width, int height, int sourceX, int sourceY,
                       win::HDC source);
    win::BOOL StretchBits(int x, int y, int width, int height, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, win::HDC source);

    // The device never owns what it holds: keep each object alive while it is selected.
    Font* SelectFont(Font* font);
    Pen* SelectPen(Pen* pen);
    Brush* SelectBrush(Brush* brush);

  protected:
    explicit DrawingDevice(ObjectKind objectKind) : DrawingArea(objectKind) {}

  private:
    // Selects next, or for none puts back the device's own object; remembers the device's own
    // object the first time. An object whose creation failed (empty next) selects nothing.
    void SelectHandle(win::HGDIOBJ& saved, bool none, win::HGDIOBJ next);
    win::TEXTMETRICA TextMetrics();

    win::HGDIOBJ savedFont = nullptr;
    win::HGDIOBJ savedPen = nullptr;
    win::HGDIOBJ savedBrush = nullptr;
    Font* currentFont = nullptr;
    Pen* currentPen = nullptr;
    Brush* currentBrush = nullptr;
};

}  // namespace toolkit
