/*
 * Translates an owner-draw request into a ButtonFace, has it painted, and then cuts the corners
 * with the dialog's brush. DrawBitmap checks the request first, and StateOf reduces the item's
 * flags to three booleans. The text buffer lives on the stack and only has to last for the drawing
 * call.
 */
#include "extlib/userbtn/button_face.h"
#include "userbtn/draw_bitmap.h"

namespace {

// A button's text is short; a longer one is cut here, never written past the buffer.
constexpr int kTextSize = 128;

userbtn::ButtonState StateOf(const win::DRAWITEMSTRUCT& item) {
    userbtn::ButtonState state;
    state.pressed = (item.itemState & win::ODS_SELECTED) != 0;
    state.focused = (item.itemState & win::ODS_FOCUS) != 0;
    // Either flag greys the button.
    state.disabled = (item.itemState & (win::ODS_DISABLED | win::ODS_GRAYED)) != 0;
    return state;
}

void FillCorners(win::HDC dc, const win::RECT& rect, win::HBRUSH background) {
    // The right and bottom of a RECT lie outside it, so the last pixel is one less.
    const win::POINT corners[] = {{rect.left, rect.top},
                                  {rect.right - 1, rect.top},
                                  {rect.left, rect.bottom - 1},
                                  {rect.right - 1, rect.bottom - 1}};
    for (const win::POINT& corner : corners) {
        const win::RECT pixel{corner.x, corner.y, corner.x + 1, corner.y + 1};
        win::FillRect(dc, &pixel, background);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) win::BOOL DrawBitmap(
    win::HBRUSH background, const win::DRAWITEMSTRUCT* item) {
    if (item == nullptr || item->CtlType != win::ODT_BUTTON) {
        return win::FALSE;
    }
    char text[kTextSize] = "";
    win::GetWindowTextA(item->hwndItem, text, kTextSize);
    userbtn::ButtonFace face;
    face.dc = item->hDC;
    face.rect = item->rcItem;
    face.id = static_cast<int>(item->CtlID);
    face.text = text;
    face.state = StateOf(*item);
    userbtn::DrawButtonFace(face);
    // The corners must follow the drawing, which paints the entire rectangle. Without a brush they
    // keep the button's own pixels.
    if (background != nullptr && win::IsRectEmpty(&item->rcItem) == win::FALSE) {
        FillCorners(item->hDC, item->rcItem, background);
    }
    return win::TRUE;
}
