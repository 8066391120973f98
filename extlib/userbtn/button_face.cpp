/*
 * Paints a push button from the outside in: focus frame, raised or sunken edge, background, then
 * picture and text, and last the focus dots. Each edge helper returns the rectangle left inside
 * it, and that result is the input of the next step, so the order of the calls decides where
 * everything lands. DrawButtonFace saves the context at the start and restores it at the end,
 * while the helpers put back and delete the pens they create.
 */
#include "extlib/userbtn/button_face.h"

#include <algorithm>

#include "win/user.h"

namespace userbtn {

namespace {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
// The toolkit's own confirming id of its message dialogs.
constexpr int kIdConfirm = 999;

constexpr win::COLORREF kCheckGreen = win::RGB(0, 128, 0);
constexpr win::COLORREF kCrossRed = win::RGB(192, 0, 0);
constexpr int kPictureGap = 4;

// The caller owns the pen and must deselect it before deleting it.
win::HPEN SolidPen(win::COLORREF colour, int width = 1) {
    return win::CreatePen(win::PS_SOLID, width, colour);
}

// Draws the top and left sides in one colour and the bottom and right in another, one pixel
// inside rect, and returns the rectangle inside the edge.
win::RECT DrawEdge(win::HDC dc, win::RECT rect, win::COLORREF topLeft, win::COLORREF bottomRight) {
    const win::HPEN light = SolidPen(topLeft);
    const win::HPEN dark = SolidPen(bottomRight);
    const win::HGDIOBJ old = win::SelectObject(dc, light);
    // LineTo leaves out its end pixel. In a 10 by 10 rectangle at the origin this stroke covers
    // (0, 8) up to (0, 0) and on to (8, 0), so the top right and bottom left corners take the
    // second colour.
    win::MoveToEx(dc, rect.left, rect.bottom - 2, nullptr);
    win::LineTo(dc, rect.left, rect.top);
    win::LineTo(dc, rect.right - 1, rect.top);
    win::SelectObject(dc, dark);
    win::MoveToEx(dc, rect.right - 1, rect.top, nullptr);
    win::LineTo(dc, rect.right - 1, rect.bottom - 1);
    // Ending one pixel beyond the left side gets the corner pixel itself painted.
    win::LineTo(dc, rect.left - 1, rect.bottom - 1);
    win::SelectObject(dc, old);
    win::DeleteObject(light);
    win::DeleteObject(dark);
    win::InflateRect(&rect, -1, -1);
    return rect;
}

win::RECT DrawFrame(win::HDC dc, win::RECT rect, win::COLORREF colour) {
    return DrawEdge(dc, rect, colour, colour);
}

void DrawFocusDots(win::HDC dc, const win::RECT& rect) {
    const win::HPEN dotted = win::CreatePen(win::PS_DOT, 1, win::GetSysColor(win::COLOR_BTNTEXT));
    const win::HGDIOBJ oldPen = win::SelectObject(dc, dotted);
    // Rectangle fills its inside with the current brush; the null brush keeps the text and picture
    // already drawn there.
    const win::HGDIOBJ oldBrush = win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
    win::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);
    win::DeleteObject(dotted);
}

// The picture in a square box of side size at (left, top).
void DrawPicture(win::HDC dc, Picture picture, int left, int top, int size, win::COLORREF colour) {
    // A size of 16 gives a pen 2 pixels wide; below 12 it is 1.
    const int width = std::max(1, size / 6);
    const win::HPEN pen = SolidPen(colour, width);
    const win::HGDIOBJ old = win::SelectObject(dc, pen);
    const int right = left + size - 1;
    const int bottom = top + size - 1;
    if (picture == Picture::CheckMark) {
        // At size 16 and origin (0, 0) the strokes run from (0, 8) to (5, 15) and up to (15, 0).
        win::MoveToEx(dc, left, top + size / 2, nullptr);
        win::LineTo(dc, left + size / 3, bottom);
        win::LineTo(dc, right, top);
    } else {
        win::MoveToEx(dc, left, top, nullptr);
        win::LineTo(dc, right, bottom);
        win::MoveToEx(dc, right, top, nullptr);
        win::LineTo(dc, left, bottom);
    }
    win::SelectObject(dc, old);
    win::DeleteObject(pen);
}

struct ContentColours {
    win::COLORREF text;
    win::COLORREF picture;
};

// The text and the picture, centred together in the rectangle.
void DrawContent(const ButtonFace& face, const win::RECT& area, const ContentColours& colours) {
    const win::HDC dc = face.dc;
    const Picture picture = PictureFor(face.id);
    win::RECT textRect = area;
    // DT_CALCRECT only measures and draws nothing. It treats the ampersand as the drawing call
    // below does, so the measured width fits the drawn text.
    win::DrawTextA(dc, face.text, -1, &textRect, win::DT_SINGLELINE | win::DT_CALCRECT);
    const int textWidth = textRect.right - textRect.left;
    const int areaHeight = area.bottom - area.top;
    const int pictureSize = picture == Picture::None ? 0 : std::clamp(areaHeight - 6, 0, 16);
    const int gap = pictureSize > 0 && textWidth > 0 ? kPictureGap : 0;
    const int total = pictureSize + gap + textWidth;
    // In an area 70 by 20 with a text 20 wide, the picture is 14, the gap 4 and the total 38, so
    // the picture starts at 16 and the text at 34. Content wider than the area starts at its left
    // edge and is cut on the right.
    const int left = area.left + std::max(0, ((area.right - area.left) - total) / 2);
    if (pictureSize > 0) {
        DrawPicture(dc, picture, left, area.top + (areaHeight - pictureSize) / 2, pictureSize,
                    colours.picture);
    }
    win::RECT place{left + pictureSize + gap, area.top, area.right, area.bottom};
    win::SetTextColor(dc, colours.text);
    win::DrawTextA(dc, face.text, -1, &place, win::DT_SINGLELINE | win::DT_VCENTER | win::DT_LEFT);
}

}  // namespace

Picture PictureFor(int id) {
    switch (id) {
        case kIdOk:
        case kIdYes:
        case kIdConfirm:
            return Picture::CheckMark;
        case kIdCancel:
        case kIdNo:
            return Picture::Cross;
        default:
            return Picture::None;
    }
}

void DrawButtonFace(const ButtonFace& face) {
    const win::HDC dc = face.dc;
    // Returning before SaveDC keeps saves and restores paired.
    if (win::IsRectEmpty(&face.rect)) {
        return;
    }
    const int saved = win::SaveDC(dc);
    const win::COLORREF black = win::GetSysColor(win::COLOR_3DDKSHADOW);
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF highlight = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF light = win::GetSysColor(win::COLOR_3DLIGHT);

    win::RECT body = face.rect;
    // The frame takes one pixel on each side, so the edges of a focused button move inward and its
    // body gets smaller.
    if (face.state.focused) {
        body = DrawFrame(dc, body, black);
    }
    if (face.state.pressed) {
        body = DrawFrame(dc, body, shadow);
    } else {
        // The outer ring comes first and the second call draws inside it. A focused raised button
        // of 75 by 23 is left with a body of 69 by 17.
        body = DrawEdge(dc, body, highlight, black);
        body = DrawEdge(dc, body, light, shadow);
    }
    // This system brush belongs to the system and must not be deleted.
    win::FillRect(dc, &body, win::GetSysColorBrush(win::COLOR_BTNFACE));

    win::RECT content = body;
    // Only the content moves, down and right by one pixel; the filled body stays in place.
    if (face.state.pressed) {
        win::OffsetRect(&content, 1, 1);
    }
    win::SetBkMode(dc, win::TRANSPARENT);
    if (face.state.disabled) {
        // Embossed: a light copy one pixel down and right under the grey one.
        win::RECT emboss = content;
        win::OffsetRect(&emboss, 1, 1);
        DrawContent(face, emboss, {highlight, highlight});
        const win::COLORREF grey = win::GetSysColor(win::COLOR_GRAYTEXT);
        DrawContent(face, content, {grey, grey});
    } else {
        // The cross colour also falls to ids without a picture, where DrawContent never uses it.
        const win::COLORREF pictureColour =
            PictureFor(face.id) == Picture::CheckMark ? kCheckGreen : kCrossRed;
        DrawContent(face, content, {win::GetSysColor(win::COLOR_BTNTEXT), pictureColour});
    }
    if (face.state.focused && !face.state.disabled) {
        // Based on the content rectangle, so the dots move with the text when the button is
        // pressed.
        win::RECT focus = content;
        win::InflateRect(&focus, -2, -2);
        DrawFocusDots(dc, focus);
    }
    win::RestoreDC(dc, saved);
}

}  // namespace userbtn
