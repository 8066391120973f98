/*
 * Forwards drawing operations to GDI on the context that the concrete device has set. Font, pen
 * and brush selection share SelectHandle and keep two records apart: the toolkit object selected
 * last, which the next select returns, and the device's own GDI object, which goes back when none
 * is selected. Passing a returned pointer to a later select therefore undoes a selection, also a
 * nested one.
 */
#include "toolkit/drawing/drawing_device.h"

#include <cstring>

#include "toolkit/drawing/brush.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/pen.h"

namespace toolkit {

namespace {

template <typename Handle>
win::HGDIOBJ ObjectOf(Handle handle) {
    return reinterpret_cast<win::HGDIOBJ>(handle);
}

}  // namespace

win::TEXTMETRICA DrawingDevice::TextMetrics() {
    // Measures the font selected now, so the results change with SelectFont; zeroed first, so that
    // a failed call yields 0.
    win::TEXTMETRICA metrics{};
    win::GetTextMetricsA(GetHandle(), &metrics);
    return metrics;
}

int DrawingDevice::AverageCharWidth() {
    return TextMetrics().tmAveCharWidth;
}

int DrawingDevice::CharHeight() {
    return TextMetrics().tmHeight;
}

win::BOOL DrawingDevice::Ellipse(int left, int top, int right, int bottom) {
    return win::Ellipse(GetHandle(), left, top, right, bottom);
}

void DrawingDevice::TextOut(int x, int y, const char* text) {
    // A null text gets length 0 and draws nothing.
    const int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    win::TextOutA(GetHandle(), x, y, text, length);
}

void DrawingDevice::SetTextColor(win::COLORREF colour) {
    win::SetTextColor(GetHandle(), colour);
}

void DrawingDevice::SetBackColor(win::COLORREF colour) {
    win::SetBkColor(GetHandle(), colour);
}

int DrawingDevice::SetBackMode(int mode) {
    return win::SetBkMode(GetHandle(), mode);
}

void DrawingDevice::Rectangle(int left, int top, int right, int bottom) {
    win::Rectangle(GetHandle(), left, top, right, bottom);
}

win::BOOL DrawingDevice::Polygon(const win::POINT* points, int count) {
    return win::Polygon(GetHandle(), points, count);
}

win::BOOL DrawingDevice::Polyline(const win::POINT* points, int count) {
    return win::Polyline(GetHandle(), points, count);
}

win::UINT DrawingDevice::SetTextAlign(win::UINT flags) {
    return win::SetTextAlign(GetHandle(), flags);
}

win::BOOL DrawingDevice::CopyBits(int x, int y, int width, int height, int sourceX, int sourceY,
                                  win::HDC source) {
    return win::BitBlt(GetHandle(), x, y, width, height, source, sourceX, sourceY, win::SRCCOPY);
}

win::BOOL DrawingDevice::StretchBits(int x, int y, int width, int height, int sourceX, int sourceY,
                                     int sourceWidth, int sourceHeight, win::HDC source) {
    return win::StretchBlt(GetHandle(), x, y, width, height, source, sourceX, sourceY, sourceWidth,
                           sourceHeight, win::SRCCOPY);
}

// Selecting A, then B, then none: A's select stores the device's own object in saved, B's leaves
// saved alone because it replaced only A, and none selects the stored object again. Clearing saved
// lets the next bracket start afresh; none without an open bracket does nothing.
void DrawingDevice::SelectHandle(win::HGDIOBJ& saved, bool none, win::HGDIOBJ next) {
    if (none) {
        if (saved != nullptr) {
            win::SelectObject(GetHandle(), saved);
            saved = nullptr;
        }
        return;
    }
    // For an empty next this returns null, so saved stays empty if it was and there is nothing to
    // put back later.
    const win::HGDIOBJ replaced = win::SelectObject(GetHandle(), next);
    if (saved == nullptr) {
        saved = replaced;
    }
}

Font* DrawingDevice::SelectFont(Font* font) {
    Font* const previous = currentFont;
    // Recorded whether or not GDI accepts the handle, so the returned pointers follow the calls
    // made.
    currentFont = font;
    SelectHandle(savedFont, font == nullptr,
                 font != nullptr ? ObjectOf(font->GetHandle()) : nullptr);
    return previous;
}

Pen* DrawingDevice::SelectPen(Pen* pen) {
    Pen* const previous = currentPen;
    currentPen = pen;
    SelectHandle(savedPen, pen == nullptr, pen != nullptr ? ObjectOf(pen->GetHandle()) : nullptr);
    return previous;
}

Brush* DrawingDevice::SelectBrush(Brush* brush) {
    Brush* const previous = currentBrush;
    currentBrush = brush;
    SelectHandle(savedBrush, brush == nullptr,
                 brush != nullptr ? ObjectOf(brush->GetHandle()) : nullptr);
    return previous;
}

}  // namespace toolkit
