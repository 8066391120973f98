/*
 * Turns a static item's screen rectangle into dialog coordinates and draws a panel or an etched
 * line there, with a brush and pens that stay the caller's.
 */
#include "toolkit/dialog/panel_painter.h"

#include "win/user.h"

namespace toolkit {

namespace {

constexpr int kEtchedLineHeight = 3;

void Line(win::HDC dc, int fromX, int fromY, int toX, int toY) {
    win::MoveToEx(dc, fromX, fromY, nullptr);
    win::LineTo(dc, toX, toY);
}

}  // namespace

win::RECT PanelRectangle(const win::RECT& dialogWindow, const win::RECT& itemWindow) {
    // With the dialog's left edge at 100 and a frame of 4, an item at screen x 124 lands at 20.
    const int originX = dialogWindow.left + win::GetSystemMetrics(win::SM_CXFRAME);
    const int originY = dialogWindow.top + win::GetSystemMetrics(win::SM_CYCAPTION) +
                        win::GetSystemMetrics(win::SM_CYFRAME);
    win::RECT panel = itemWindow;
    win::OffsetRect(&panel, -originX, -originY);
    return panel;
}

void DrawPanel(win::HDC dc, const win::RECT& panel, const win::RECT& paint,
               const PanelTools& tools) {
    win::RECT visible{};
    win::IntersectRect(&visible, &paint, &panel);
    const win::HRGN clip = win::CreateRectRgnIndirect(&visible);
    // The context clips to a copy, so the region can be deleted below; the next call replaces this
    // clip.
    win::SelectClipRgn(dc, clip);

    const bool tall = panel.bottom - panel.top > kEtchedLineHeight;
    const win::HGDIOBJ oldBrush = win::SelectObject(dc, tools.face);
    const win::HGDIOBJ oldPen = win::SelectObject(dc, tools.shadow);
    if (tall) {
        // Outlines all four sides dark; the highlight lines below then cover the right and bottom
        // ones.
        win::Rectangle(dc, panel.left, panel.top, panel.right, panel.bottom);
    } else {
        // An item from y 10 to 13 gets its dark line at 11 and its light one at 12.
        Line(dc, panel.left, panel.bottom - 2, panel.right, panel.bottom - 2);
    }
    win::SelectObject(dc, tools.highlight);
    if (tall) {
        Line(dc, panel.right - 1, panel.top, panel.right - 1, panel.bottom);
    }
    Line(dc, panel.left, panel.bottom - 1, panel.right, panel.bottom - 1);

    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);
    win::DeleteObject(clip);
}

}  // namespace toolkit
