/*
 * Shows the caption of a minimised top-level window in a small popup under its icon.
 * UpdateIconTitle is the way in: it creates, moves or removes the popup to suit the window's
 * present state, so it has to be called again after a change of text, place or visibility. The
 * popup stores no text of its own; it is owned by the icon's window, and its procedure follows
 * that link to find what to paint, activate or restore. The window in turn keeps the popup's
 * handle in iconTitle.
 */
#include "window/icon_title.h"

#include <algorithm>

#include "display/display_backend.h"
#include "win/gdi.h"
#include "window/focus_activation.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

constexpr char kTitleClass[] = "#32772";
// Room around the text: a pixel above and below, two at the sides.
constexpr int kPaddingX = 2;
// Counted twice, above and below: text 13 pixels high gives a title of 15.
constexpr int kPaddingY = 1;

HFONT TitleFont() {
    return reinterpret_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

HWND IconOf(HWND title) {
    const WindowObject* window = Tree().Find(title);
    return window != nullptr ? window->owner : nullptr;
}

void PaintTitle(HWND title) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(title, &paint);
    // Text and colours are read from the icon's window at each paint, so a repaint is enough to
    // show a change.
    const WindowObject* icon = Tree().Find(IconOf(title));
    if (dc != nullptr && icon != nullptr) {
        RECT area{};
        GetClientRect(title, &area);
        // The active icon's title in the active caption's colours, the others on the desktop.
        const bool active = icon->captionActive;
        FillRect(dc, &area, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_BACKGROUND));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
        const HGDIOBJ previous = SelectObject(dc, TitleFont());
        DrawTextA(dc, icon->text.c_str(), -1, &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The old font goes back before EndPaint gives up the device context.
        SelectObject(dc, previous);
    }
    EndPaint(title, &paint);
}

LRESULT TitleProcedure(HWND title, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            PaintTitle(title);
            return 0;
        case WM_MOUSEACTIVATE:
            // The popup itself refuses activation; the button press that follows activates the
            // icon's window instead.
            return MA_NOACTIVATE;
        case WM_LBUTTONDOWN:
            SetActiveWindow(IconOf(title));
            return 0;
        case WM_LBUTTONDBLCLK:
            // Sent as a system command, so the window is still asked by WM_QUERYOPEN whether it
            // may open.
            SendMessageA(IconOf(title), WM_SYSCOMMAND, SC_RESTORE, 0);
            return 0;
        default:
            return DefWindowProcA(title, message, wParam, lParam);
    }
}

void EnsureTitleClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    WNDCLASSA description{};
    // Without CS_DBLCLKS the second click would arrive as another WM_LBUTTONDOWN and the icon
    // would not be restored.
    description.style = CS_DBLCLKS | CS_GLOBALCLASS;
    description.lpfnWndProc = TitleProcedure;
    description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    description.lpszClassName = kTitleClass;
    RegisterClassA(&description);
}

// One line of the caption, centred under the icon and kept on the screen.
RECT TitlePlaceFor(const WindowObject& icon) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, TitleFont());
    RECT text{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing. A blank stands in for an empty caption, so the title
    // keeps the height of a line.
    DrawTextA(screen, icon.text.empty() ? " " : icon.text.c_str(), -1, &text,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    const int width = text.right - text.left + 2 * kPaddingX;
    const int height = text.bottom - text.top + 2 * kPaddingY;
    const RECT& iconRect = icon.windowRect;
    const int centre = (iconRect.left + iconRect.right) / 2;
    // A title 64 wide under an icon centred at 16 would start at -16 and is moved to 0. The inner
    // max keeps the upper bound from falling below 0, which std::clamp doesn't allow, when the
    // title is wider than the screen.
    const int left =
        std::clamp(centre - width / 2, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    return RECT{left, iconRect.bottom, left + width, iconRect.bottom + height};
}

bool WantsTitle(const WindowObject& window) {
    return !window.IsChildWindow() && !window.desktop && !window.destroying &&
           window.IsMinimized() && window.HasStyle(WS_VISIBLE) &&
           !display::CurrentDisplay().ShowsMinimizedWindows();
}

void RemoveTitle(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    const HWND title = window != nullptr ? window->iconTitle : nullptr;
    if (title == nullptr) {
        return;
    }
    // Cleared before the destruction, so that messages sent during it don't find a dying title.
    window->iconTitle = nullptr;
    DestroyWindow(title);
}

void PlaceTitle(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    const RECT place = TitlePlaceFor(*window);
    // The stored handle may be stale if the popup was destroyed by other means; a new one is then
    // made.
    if (window->iconTitle == nullptr || Tree().Find(window->iconTitle) == nullptr) {
        EnsureTitleClass();
        // For a popup the handle passed as parent becomes the owner, which is what IconOf reads.
        const HWND title = CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kTitleClass, "",
                                           WS_POPUP, place.left, place.top,
                                           place.right - place.left, place.bottom - place.top,
                                           handle, nullptr, nullptr, nullptr);
        // Creation sends messages, so the window is looked up again before its field is written.
        window = Tree().Find(handle);
        if (window == nullptr || title == nullptr) {
            return;
        }
        window->iconTitle = title;
        ShowWindow(title, SW_SHOWNOACTIVATE);
        return;
    }
    SetWindowPos(window->iconTitle, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Asked for explicitly, as a new caption of the same size changes neither size nor place and
    // would bring no repaint.
    InvalidateRect(window->iconTitle, nullptr, TRUE);
}

}  // namespace

// May be called at any time and repeatedly: an unknown handle is ignored, and removing a title
// that isn't there does nothing.
void UpdateIconTitle(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return;
    }
    if (WantsTitle(*window)) {
        PlaceTitle(handle);
    } else {
        RemoveTitle(handle);
    }
}

}  // namespace win::window
