/*
 * Shows a pop-up menu in a window of its own and runs a message loop until an item is chosen or
 * the menu is cancelled. TrackMenu lays out the items, places the window, captures the mouse and
 * hands over to RunTracking, which turns mouse and keyboard messages into highlight changes or a
 * final outcome. The loop and the window procedure share one Tracking object on TrackMenu's stack,
 * reached through the window's user data, so it must be attached before the first paint and
 * detached before the window goes.
 */
#include "menu/popup_menu.h"

#include <algorithm>
#include <vector>

#include "menu/menu_look.h"
#include "menu/menu_object.h"
#include "text/mnemonic.h"

namespace win::menu {

namespace {

constexpr char kPopupClass[] = "#32768";

// The state of one open menu. itemRects is filled once by LayOut and runs parallel to the menu's
// items, and highlighted is an index into both, or -1 for none. The request is borrowed and must
// outlive the tracking.
struct Tracking {
    HMENU menu;
    std::vector<RECT> itemRects;  // client coordinates
    int highlighted = -1;
    const TrackRequest* request;
};

// Looks the item up afresh each time, because messages dispatched during tracking can change or
// destroy the menu and leave fewer items than rectangles.
const MenuItem* ItemOf(const Tracking& tracking, int index) {
    const MenuObject* object = FindMenu(tracking.menu);
    if (object == nullptr || index < 0 || static_cast<std::size_t>(index) >= object->items.size()) {
        return nullptr;
    }
    return &object->items[static_cast<std::size_t>(index)];
}

// Items refused here are drawn grey and cannot be chosen. That includes items with a pop-up of
// their own, since this loop opens no further level. The request's own test is optional and is
// asked again at each paint and each choice.
bool Refused(const Tracking& tracking, const MenuItem& item) {
    return item.IsGrayed() || (item.flags & MF_POPUP) != 0 ||
           (tracking.request->refused && tracking.request->refused(item.id));
}

bool Choosable(const Tracking& tracking, int index) {
    const MenuItem* item = ItemOf(tracking, index);
    return item != nullptr && !item->IsSeparator() && !Refused(tracking, *item);
}

void Paint(HWND window) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    const auto* tracking =
        reinterpret_cast<const Tracking*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    // A raised edge: light and white at the top left, black and grey at the bottom right.
    const struct {
        int inset;
        int topLeft;
        int bottomRight;
    } edges[] = {{0, COLOR_3DLIGHT, COLOR_3DDKSHADOW}, {1, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}};
    // Each pass draws a ring one pixel wide, the second one pixel further in. The top and left
    // strips stop a pixel short, which leaves the top right and bottom left corners to the darker
    // colours.
    for (const auto& edge : edges) {
        RECT r = client;
        InflateRect(&r, -edge.inset, -edge.inset);
        const RECT top{r.left, r.top, r.right - 1, r.top + 1};
        const RECT left{r.left, r.top, r.left + 1, r.bottom - 1};
        const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
        const RECT right{r.right - 1, r.top, r.right, r.bottom};
        FillRect(dc, &top, GetSysColorBrush(edge.topLeft));
        FillRect(dc, &left, GetSysColorBrush(edge.topLeft));
        FillRect(dc, &bottom, GetSysColorBrush(edge.bottomRight));
        FillRect(dc, &right, GetSysColorBrush(edge.bottomRight));
    }
    if (tracking != nullptr) {
        for (std::size_t index = 0; index < tracking->itemRects.size(); ++index) {
            const MenuItem* item = ItemOf(*tracking, static_cast<int>(index));
            if (item != nullptr) {
                // The mouse can set the highlight on a separator, but that is never shown.
                const bool lit =
                    static_cast<int>(index) == tracking->highlighted && !item->IsSeparator();
                DrawMenuItem(dc, *item, tracking->itemRects[index], lit, Refused(*tracking, *item),
                             false);
            }
        }
    }
    EndPaint(window, &paint);
}

LRESULT PopupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            // Paint covers the whole client area, so erasing first would only cause flicker.
            return 1;
        case WM_MOUSEACTIVATE:
            // A click in the menu must not take the activation away from the owner's window.
            return MA_NOACTIVATE;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void RegisterPopupClassOnce() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSA popupClass{};
    popupClass.style = CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS;
    popupClass.lpfnWndProc = PopupProcedure;
    popupClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    popupClass.lpszClassName = kPopupClass;
    // Stays false when registering fails, so the next menu tries again.
    registered = RegisterClassA(&popupClass) != 0;
}

// Lays the items out top to bottom and returns the menu's size.
SIZE LayOut(Tracking& tracking) {
    // Not checked for null: TrackMenu has made sure of the menu just before calling.
    const MenuObject* object = FindMenu(tracking.menu);
    int width = 0;
    int y = kPopupBorder;
    for (const MenuItem& item : object->items) {
        const int height = item.IsSeparator() ? kSeparatorHeight : kPopupItemHeight;
        // The right edge waits until the widest text is known.
        tracking.itemRects.push_back(RECT{kPopupBorder, y, 0, y + height});
        y += height;
        if (!item.IsSeparator()) {
            width = std::max(width, MenuTextWidth(item.text));
        }
    }
    // The text has a check column on its left and an equal margin on its right. A widest text of
    // 100 gives items 136 wide and a menu 142 wide. Two items with a separator between them take
    // 18 + 8 + 18, which with both borders makes 50 in height.
    const int itemWidth = kCheckColumn + width + kCheckColumn;
    for (RECT& rect : tracking.itemRects) {
        rect.right = rect.left + itemWidth;
    }
    return SIZE{itemWidth + 2 * kPopupBorder, y + kPopupBorder};
}

// Applies the alignment flags to the requested point, then keeps the menu on the screen. Left and
// top alignment are the cases without a flag.
POINT Placed(const TrackRequest& request, SIZE size) {
    POINT at = request.at;
    if ((request.flags & TPM_RIGHTALIGN) != 0) {
        at.x -= size.cx;
    } else if ((request.flags & TPM_CENTERALIGN) != 0) {
        at.x -= size.cx / 2;
    }
    if ((request.flags & TPM_BOTTOMALIGN) != 0) {
        at.y -= size.cy;
    } else if ((request.flags & TPM_VCENTERALIGN) != 0) {
        at.y -= size.cy / 2;
    }
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // A menu that would run off the bottom is put above the requested point instead. On a screen
    // 600 high, a menu of 100 asked for at 580 would end at 680, so it starts at 480.
    if (at.y + size.cy > screenHeight) {
        at.y = std::max(0, static_cast<int>(request.at.y) - static_cast<int>(size.cy));
    }
    // The inner max keeps the upper limit from going below 0 for a menu wider than the screen, as
    // std::clamp needs its limits in order.
    at.x = std::clamp(static_cast<int>(at.x), 0, std::max(0, screenWidth - size.cx));
    at.y = std::max(0, static_cast<int>(at.y));
    return at;
}

// PtInRect leaves out the right and bottom edges, so a point on the line between two items belongs
// to the lower one. The border belongs to none and gives -1, while a separator does give its
// index.
int ItemUnder(const Tracking& tracking, POINT client) {
    for (std::size_t index = 0; index < tracking.itemRects.size(); ++index) {
        if (PtInRect(&tracking.itemRects[index], client) != FALSE) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void Highlight(HWND window, Tracking& tracking, int index) {
    if (tracking.highlighted != index) {
        tracking.highlighted = index;
        // Repaints just on a change, so mouse moves within one item cost nothing.
        InvalidateRect(window, nullptr, FALSE);
    }
}

// The next item that is not a separator, stepping round the menu.
int Step(const Tracking& tracking, int from, int direction) {
    const int count = static_cast<int>(tracking.itemRects.size());
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the second step. With five
        // items, going up from 0 gives -1, then 4. From -1, going down gives 0.
        const int index = ((from + direction * step) % count + count) % count;
        const MenuItem* item = ItemOf(tracking, index);
        if (item != nullptr && !item->IsSeparator()) {
            return index;
        }
    }
    // Reached when the menu has no item to stop at, so the highlight stays where it was.
    return from;
}

int MnemonicItem(const Tracking& tracking, char character) {
    for (std::size_t index = 0; index < tracking.itemRects.size(); ++index) {
        const MenuItem* item = ItemOf(tracking, static_cast<int>(index));
        if (item != nullptr && !item->IsSeparator() && text::HasMnemonic(item->text, character)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// With Chosen, the item meant is the one tracking.highlighted names at that moment.
enum class Outcome { Going, Chosen, Cancelled };

// The window class asks for double-clicks, so a quick second press arrives as a different message
// and has to be counted as a press too.
bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

Outcome OnMouse(HWND window, Tracking& tracking, const MSG& message) {
    // With the mouse captured, points outside the window arrive as well and can be negative, so
    // the coordinates must be read as signed.
    const POINT client{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    RECT area{};
    GetClientRect(window, &area);
    const bool inside = message.hwnd == window && PtInRect(&area, client) != FALSE;
    const int under = inside ? ItemUnder(tracking, client) : -1;
    if (message.message == WM_MOUSEMOVE) {
        Highlight(window, tracking, under);
        return Outcome::Going;
    }
    if (IsButtonDown(message.message)) {
        // A press outside closes the menu, but a release outside does not, so the menu survives
        // the release of the click that opened it.
        if (!inside) {
            return Outcome::Cancelled;
        }
        Highlight(window, tracking, under);
        return Outcome::Going;
    }
    if ((message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP) &&
        Choosable(tracking, under)) {
        // Set directly, without a repaint, because the window is about to close.
        tracking.highlighted = under;
        return Outcome::Chosen;
    }
    return Outcome::Going;
}

Outcome OnKey(HWND window, Tracking& tracking, MSG& message) {
    switch (message.wParam) {
        case VK_UP:
            // With nothing highlighted, going up starts from 0 and so reaches the last item.
            // Starting from -1 would skip it: among five items, -2 wraps to 3.
            Highlight(window, tracking,
                      Step(tracking, tracking.highlighted < 0 ? 0 : tracking.highlighted, -1));
            return Outcome::Going;
        case VK_DOWN:
            Highlight(window, tracking, Step(tracking, tracking.highlighted, 1));
            return Outcome::Going;
        case VK_HOME:
            // Starting just before the first item lets Step pass over a leading separator. VK_END
            // likewise steps back from 0 to the last item that is not one.
            Highlight(window, tracking, Step(tracking, -1, 1));
            return Outcome::Going;
        case VK_END:
            Highlight(window, tracking, Step(tracking, 0, -1));
            return Outcome::Going;
        case VK_RETURN:
            // Enter on a greyed item, or with nothing highlighted, leaves the menu open.
            return Choosable(tracking, tracking.highlighted) ? Outcome::Chosen : Outcome::Going;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10:
            return Outcome::Cancelled;
        default:
            // A letter comes back as WM_CHAR or WM_SYSCHAR.
            TranslateMessage(&message);
            return Outcome::Going;
    }
}

// The first item with the mnemonic is highlighted even when it is refused, but then the menu stays
// open.
Outcome OnCharacter(HWND window, Tracking& tracking, const MSG& message) {
    const int index = MnemonicItem(tracking, static_cast<char>(message.wParam));
    if (index < 0) {
        return Outcome::Going;
    }
    Highlight(window, tracking, index);
    return Choosable(tracking, index) ? Outcome::Chosen : Outcome::Going;
}

bool IsMouse(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// Mouse and keyboard input is used up here, whichever window it was meant for. Everything else is
// dispatched, so this menu and the thread's other windows go on painting and running their timers.
Outcome Handle(HWND window, Tracking& tracking, MSG& message) {
    if (IsMouse(message.message)) {
        return OnMouse(window, tracking, message);
    }
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return OnKey(window, tracking, message);
        case WM_CHAR:
        case WM_SYSCHAR:
            return OnCharacter(window, tracking, message);
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return Outcome::Going;
        default:
            DispatchMessageA(&message);
            return Outcome::Going;
    }
}

Outcome RunTracking(HWND window, Tracking& tracking) {
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // This loop has taken WM_QUIT from the queue, so it is posted again for the loop
            // outside to end on.
            PostQuitMessage(static_cast<int>(message.wParam));
            return Outcome::Cancelled;
        }
        // Checked after each wait, since a handler run in the meantime may have destroyed the
        // window or the menu, or given the mouse capture to another window.
        if (got < 0 || IsWindow(window) == FALSE || GetCapture() != window ||
            FindMenu(tracking.menu) == nullptr) {
            return Outcome::Cancelled;
        }
        const Outcome outcome = Handle(window, tracking, message);
        if (outcome != Outcome::Going) {
            return outcome;
        }
    }
}

}  // namespace

// Returns the chosen item's id, or 0 when the menu is empty, cancelled or cannot be shown. An item
// whose id is 0 therefore looks the same as no choice.
UINT_PTR TrackMenu(const TrackRequest& request) {
    if (FindMenu(request.menu) == nullptr || FindMenu(request.menu)->items.empty()) {
        return 0;
    }
    RegisterPopupClassOnce();
    if (IsWindow(request.owner) != FALSE) {
        // Sent before the layout, so that changes the owner makes to the items now are measured
        // and shown.
        SendMessageA(request.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(request.menu), 0);
    }
    // The owner's handler may have destroyed the menu.
    if (FindMenu(request.menu) == nullptr) {
        return 0;
    }
    Tracking tracking{request.menu, {}, -1, &request};
    const SIZE size = LayOut(tracking);
    if (request.byKeyboard) {
        // A menu opened by keyboard starts on its first item that is not a separator.
        tracking.highlighted = Step(tracking, -1, 1);
    }
    const POINT at = Placed(request, size);
    const HWND window =
        CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP, at.x, at.y,
                        size.cx, size.cy, request.owner, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return 0;
    }
    // The window was created hidden. Paint finds the items through this pointer, so it has to be
    // set before the window is shown.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&tracking));
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
    // RunTracking cancels as soon as this window lacks the capture, so it must be taken before the
    // loop starts.
    SetCapture(window);
    const Outcome outcome = RunTracking(window, tracking);
    const MenuItem* chosen =
        outcome == Outcome::Chosen ? ItemOf(tracking, tracking.highlighted) : nullptr;
    // The id is copied now, because the calls below send messages whose handlers could change the
    // menu.
    const UINT_PTR command = chosen != nullptr ? chosen->id : 0;
    // The capture may have passed to another window, which must then keep it.
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    // Tracking ends with this function, so the window must not keep its address while it is being
    // destroyed.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    return command;
}

}  // namespace win::menu

namespace win {

BOOL TrackPopupMenu(HMENU menuHandle, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    if (menu::FindMenu(menuHandle) == nullptr || IsWindow(owner) == FALSE) {
        return FALSE;
    }
    menu::TrackRequest request;
    request.menu = menuHandle;
    request.at = POINT{x, y};
    request.flags = flags;
    request.owner = owner;
    const UINT_PTR command = menu::TrackMenu(request);
    // The caller wants the id itself, so no WM_COMMAND is posted.
    if ((flags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(command);
    }
    if (command != 0 && (flags & TPM_NONOTIFY) == 0) {
        // Posted, not sent, so the owner handles the command after this call has returned. The low
        // word holds the id, and a zero high word marks it as coming from a menu.
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    }
    return command != 0 ? TRUE : FALSE;
}

}  // namespace win
