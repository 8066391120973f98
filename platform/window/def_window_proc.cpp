// The default processing of every message a window procedure leaves to the platform.
#include "display/display_backend.h"
#include "menu/system_menu.h"
#include "strings/bounded_copy.h"
#include "win/gdi.h"
#include "window/focus_activation.h"
#include "window/icon_title.h"
#include "window/input_router.h"
#include "window/move_size_loop.h"
#include "window/non_client_layout.h"
#include "window/non_client_painter.h"
#include "window/window_class.h"
#include "window/window_icon.h"
#include "window/window_placement.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// A caption box pressed and not yet released: its command is carried out when the button comes
// up over the same box.
struct PressedBox {
    // Null while no box is held, so no live handle matches it when a button comes up.
    HWND window;
    // The hit-test code of the press, such as HTCLOSE; the release must bring the same code.
    LRESULT code;
} pressedBox{};

// A press on an icon is a click, or a double click that restores it, until the pointer moves
// away with the button held: only then does the icon move. (A move started at once would take
// the pointer and with it the second click of a quick double click.)
struct PressedIcon {
    HWND window;
    // In screen coordinates, as the mouse message gave it; the drag distance is measured from
    // here.
    POINT point;
} pressedIcon{};
// In pixels along either axis, and the comparison is strict: after a press at x = 100 the icon
// stays put at 104 and starts to move at 105.
constexpr int kIconDragDistance = 4;

// Stores the text first, then passes it on to whatever shows it: the display backend, the frame,
// the icon's title. WM_NCCREATE and WM_SETTEXT both end here. The handle must be live, which
// DefWindowProcA has checked; a null text becomes an empty one.
void SetText(HWND handle, LPCSTR text) {
    WindowObject* window = Tree().Find(handle);
    window->text = text != nullptr ? text : "";
    if (!window->IsChildWindow() && !window->desktop) {
        display::CurrentDisplay().WindowCaptionChanged(handle, window->text);
    }
    if (window->HasStyle(WS_CAPTION)) {
        RedrawFrame(handle);
    }
    // The title under an icon is measured from the text, so a new caption may also need a new size
    // and place.
    if (!window->IsChildWindow()) {
        UpdateIconTitle(handle);
    }
}

// The size in wParam bounds the copy and is in characters of the caller's buffer; the result is
// what CopyBounded returns.
LRESULT CopyText(const WindowObject& window, WPARAM size, LPARAM buffer) {
    return static_cast<LRESULT>(
        strings::CopyBounded(window.text, reinterpret_cast<char*>(buffer), size));
}

// Turns a window rectangle into its client rectangle in place. With wParam TRUE, lParam points to
// NCCALCSIZE_PARAMS, whose first rectangle is the proposed window; otherwise it points to a lone
// RECT. The menu bar counts for windows that are not children, the same condition HitTest uses, so
// layout and hit testing agree.
void CalculateClient(const WindowObject& window, WPARAM wParam, LPARAM lParam) {
    RECT* rect = wParam != FALSE ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                 : reinterpret_cast<RECT*>(lParam);
    if (rect != nullptr) {
        *rect = ClientRectFor(*rect, window.style, window.exStyle,
                              !window.IsChildWindow() && window.menu != nullptr);
    }
}

// Lays the frame out again from the current styles and size for each query, so no stored layout
// can go stale after a resize or a style change.
LRESULT HitTest(const WindowObject& window, LPARAM lParam) {
    const RECT onScreen = Tree().WindowRectOnScreen(window);
    const int width = onScreen.right - onScreen.left;
    const int height = onScreen.bottom - onScreen.top;
    const NonClientParts parts =
        LayOutNonClient(window.style, window.exStyle,
                        !window.IsChildWindow() && window.menu != nullptr, width, height);
    // The layout starts at 0,0, so the screen point is made relative to the window: x = 130 over a
    // window at 100 gives 30. The macros keep the sign, which matters for points left of or above
    // the screen's origin.
    const POINT point{GET_X_LPARAM(lParam) - onScreen.left, GET_Y_LPARAM(lParam) - onScreen.top};
    return HitTestNonClient(parts, window.style, width, height, point);
}

// Opposite edges and corners share a cursor, as they are dragged along the same line; anything
// that doesn't size gets the arrow.
LPCSTR CursorForHit(LRESULT hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return IDC_SIZEWE;
        case HTTOP:
        case HTBOTTOM:
            return IDC_SIZENS;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
        case HTSIZE:
            return IDC_SIZENWSE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return IDC_SIZENESW;
        default:
            return IDC_ARROW;
    }
}

bool IsButtonDownMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// Gives the parent the first say, then picks a cursor by hit code. TRUE ends the processing; FALSE
// lets a child that asked its parent go on by itself.
LRESULT SetCursorFor(HWND handle, WPARAM wParam, LPARAM lParam) {
    const WindowObject* window = Tree().Find(handle);
    if (window->IsChildWindow() &&
        SendMessageA(window->parent, WM_SETCURSOR, wParam, lParam) != 0) {
        return TRUE;
    }
    // A message handed up by a child still carries the child's handle in wParam. Answering FALSE
    // here keeps the parent's default from setting its own cursor over the child.
    if (reinterpret_cast<HWND>(wParam) != handle) {
        return FALSE;
    }
    // The cast to SHORT restores the sign: HTERROR is -2 but arrives as 0xFFFE in the low word.
    const auto hit = static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lParam)));
    if (hit == HTERROR) {
        // A click on a window that a modal one has disabled: the bell, and the modal one comes
        // forward.
        if (IsButtonDownMessage(HIWORD(static_cast<UINT_PTR>(lParam)))) {
            MessageBeep(MB_OK);
            const HWND popup = GetWindow(handle, GW_ENABLEDPOPUP);
            if (popup != nullptr) {
                SetActiveWindow(popup);
            }
        }
        return FALSE;
    }
    // The parent's handler ran in between and may have destroyed this window, so the pointer is
    // fetched again.
    window = Tree().Find(handle);
    if (window == nullptr) {
        return FALSE;
    }
    if (hit == HTCLIENT) {
        // Without a class cursor the shape is left as it is, for a program that sets its own.
        if (window->windowClass->cursor == nullptr) {
            return FALSE;
        }
        SetCursor(window->windowClass->cursor);
        return TRUE;
    }
    SetCursor(LoadCursorA(nullptr, CursorForHit(hit)));
    return TRUE;
}

// The top-level window a handle belongs to; menu bar and Alt+F4 commands are directed there even
// when a child got the input. The handle must be in the tree.
HWND RootOf(HWND handle) {
    return Tree().TopLevelOf(handle)->handle;
}

// Where the window's menu bar lies, in screen coordinates; empty without one.
RECT MenuBarOnScreen(HWND handle) {
    const WindowObject& window = *Tree().Find(handle);
    const RECT onScreen = Tree().WindowRectOnScreen(window);
    RECT bar = LayOutNonClient(window.style, window.exStyle,
                               !window.IsChildWindow() && window.menu != nullptr,
                               onScreen.right - onScreen.left, onScreen.bottom - onScreen.top)
                   .menuBar;
    // The layout is relative to the window's corner, while the menu code is given click points in
    // screen coordinates.
    OffsetRect(&bar, onScreen.left, onScreen.top);
    return bar;
}

// Carries out the WM_SYSCOMMAND messages that the mouse and key handlers below send. Because they
// go through SendMessageA, a window procedure can catch a command before it gets here.
LRESULT SystemCommand(HWND handle, WPARAM wParam, LPARAM lParam) {
    // The low four bits carry details such as a hit code or a sizing edge, so they are masked off:
    // 0xF012 becomes 0xF010, SC_MOVE.
    const auto command = static_cast<UINT>(wParam & 0xFFF0);
    switch (command) {
        case SC_CLOSE:
            if ((Tree().Find(handle)->windowClass->style & CS_NOCLOSE) == 0) {
                // WM_CLOSE is sent rather than the window destroyed, so that its procedure can ask
                // the user or refuse.
                SendMessageA(handle, WM_CLOSE, 0, 0);
            }
            break;
        case SC_MOUSEMENU:
            // The low bits tell which part was clicked: HTMENU opens the menu bar at the point in
            // lParam, anything else the system menu.
            if (static_cast<LRESULT>(wParam & 0x000F) == HTMENU) {
                const HWND root = RootOf(handle);
                menu::ClickMenuBar(root, MenuBarOnScreen(root),
                                   POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            } else {
                menu::OpenSystemMenu(handle, false);
            }
            break;
        case SC_KEYMENU: {
            const HWND root = RootOf(handle);
            // For this command lParam holds the typed character, not a point; WM_SYSCHAR below
            // puts it there.
            menu::KeyMenu(root, MenuBarOnScreen(root), static_cast<char>(lParam));
            break;
        }
        case SC_MINIMIZE:
            ShowWindow(handle, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(handle, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            // An icon is asked first whether it may open.
            if (IsIconic(handle) == FALSE || SendMessageA(handle, WM_QUERYOPEN, 0, 0) != FALSE) {
                ShowWindow(handle, SW_RESTORE);
            }
            break;
        case SC_MOVE:
        case SC_SIZE:
            // Gets wParam unmasked, since the low bits say which edge is sized or that the caption
            // was grabbed.
            RunMoveSizeLoop(handle, static_cast<UINT>(wParam), lParam);
            break;
        default:
            break;
    }
    return 0;
}

// The same box restores a maximised window and maximises another; 0 stands for a hit that is no
// box.
UINT BoxCommand(const WindowObject& window, LRESULT hit) {
    switch (hit) {
        case HTCLOSE:
            return SC_CLOSE;
        case HTMINBUTTON:
            return SC_MINIMIZE;
        case HTMAXBUTTON:
            return window.IsMaximized() ? SC_RESTORE : SC_MAXIMIZE;
        default:
            return 0;
    }
}

// The command of a caption box, 0 for none or for one the system menu greys: such a box does
// nothing.
UINT CommandOfBox(const WindowObject& window, LRESULT hit) {
    const UINT command = BoxCommand(window, hit);
    return command != 0 && menu::SystemCommandEnabled(window.handle, command) ? command : 0;
}

bool MayClose(HWND handle) {
    return menu::SystemCommandEnabled(handle, SC_CLOSE);
}

// Turns a press on the frame into a system command, except on an icon or a caption box: those are
// remembered, and the later move or release decides.
LRESULT NonClientButtonDown(HWND handle, LRESULT hit, LPARAM point) {
    if (hit == HTSYSMENU || hit == HTMENU) {
        SendMessageA(handle, WM_SYSCOMMAND, SC_MOUSEMENU | static_cast<WPARAM>(hit), point);
    } else if (hit == HTCAPTION && Tree().Find(handle)->IsMinimized()) {
        // The icon test must come before the plain caption one, which would start the move at
        // once.
        pressedIcon = PressedIcon{handle, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)}};
    } else if (hit == HTCAPTION) {
        SendMessageA(handle, WM_SYSCOMMAND, SC_MOVE | static_cast<WPARAM>(HTCAPTION), point);
    } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        // Maps the hit codes HTLEFT to HTBOTTOMRIGHT (10 to 17) onto the edges 1 to 8 in the low
        // bits: HTTOP, 12, gives SC_SIZE + 3.
        SendMessageA(handle, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + 1), point);
    } else if (CommandOfBox(*Tree().Find(handle), hit) != 0) {
        pressedBox = PressedBox{handle, hit};
    }
    return 0;
}

LRESULT NonClientMouseMove(HWND handle, LPARAM point) {
    if (pressedIcon.window != handle) {
        return 0;
    }
    // GetKeyState is negative while the key is down. A button released elsewhere sends no message
    // here, so the stale press is dropped on the next move.
    if (GetKeyState(VK_LBUTTON) >= 0) {
        pressedIcon = PressedIcon{};
        return 0;
    }
    if (std::abs(GET_X_LPARAM(point) - pressedIcon.point.x) > kIconDragDistance ||
        std::abs(GET_Y_LPARAM(point) - pressedIcon.point.y) > kIconDragDistance) {
        // Cleared before the command, which may handle further mouse messages before it returns;
        // they must not start a second move.
        pressedIcon = PressedIcon{};
        SendMessageA(handle, WM_SYSCOMMAND, SC_MOVE | static_cast<WPARAM>(HTCAPTION), 0);
    }
    return 0;
}

// Ends both kinds of press, whichever window the button comes up over. A box acts if window and
// hit code match those of the press, so sliding off before the release cancels it.
LRESULT NonClientButtonUp(HWND handle, LRESULT hit) {
    pressedIcon = PressedIcon{};
    const PressedBox pressed = pressedBox;
    // Forgotten before the command is sent, since that may run handlers or destroy the window.
    pressedBox = PressedBox{};
    if (pressed.window == handle && pressed.code == hit) {
        // The command is worked out anew, as the box may have been greyed since the press; it is
        // then 0, which SystemCommand ignores.
        SendMessageA(handle, WM_SYSCOMMAND, CommandOfBox(*Tree().Find(handle), hit), 0);
    }
    return 0;
}

// A double click on the system menu box closes the window; one on the caption switches between
// normal and maximised, or restores an icon.
LRESULT NonClientDoubleClick(HWND handle, LRESULT hit) {
    const WindowObject* window = Tree().Find(handle);
    if (hit == HTSYSMENU) {
        if (MayClose(handle)) {
            SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    } else if (hit == HTCAPTION) {
        if (window->IsMinimized() || window->IsMaximized()) {
            SendMessageA(handle, WM_SYSCOMMAND, SC_RESTORE, 0);
        } else if (window->HasStyle(WS_MAXIMIZEBOX)) {
            SendMessageA(handle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        }
    }
    return 0;
}

// The class background: a brush, or a system colour index plus one.
LRESULT EraseBackground(HWND handle, HDC dc) {
    const HBRUSH background = Tree().Find(handle)->windowClass->background;
    const auto value = reinterpret_cast<UINT_PTR>(background);
    // Values 1 to COLOR_INFOBK + 1 are colour indexes, so COLOR_WINDOW + 1, which is 6, gives the
    // brush for index 5. Null is kept out of that range, as it means no background.
    const HBRUSH brush = value != 0 && value <= COLOR_INFOBK + 1
                             ? GetSysColorBrush(static_cast<int>(value - 1))
                             : background;
    RECT client{};
    if (brush == nullptr || GetClientRect(handle, &client) == FALSE) {
        // 0 tells the sender that nothing was erased, so the background is still the program's to
        // draw.
        return 0;
    }
    return FillRect(dc, &client, brush) != 0 ? 1 : 0;
}

// Behind a minimised window's icon lies the desktop.
LRESULT EraseIcon(HWND handle, HDC dc) {
    RECT client{};
    GetClientRect(handle, &client);
    return FillRect(dc, &client, GetSysColorBrush(COLOR_BACKGROUND)) != 0 ? 1 : 0;
}

// A minimised window with an icon (its own or its class's) shows the icon, centred.
LRESULT Paint(HWND handle) {
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint run even when there is nothing to draw: they validate the update
    // region, and without them WM_PAINT would keep coming.
    const HDC dc = BeginPaint(handle, &paint);
    // Looked up after BeginPaint, which may send messages whose handlers destroy the window.
    const WindowObject* window = Tree().Find(handle);
    const HICON icon = window != nullptr ? ShownIcon(*window) : nullptr;
    if (IsIconic(handle) != FALSE && icon != nullptr) {
        RECT client{};
        GetClientRect(handle, &client);
        const int size = GetSystemMetrics(SM_CXICON);
        // The client rectangle starts at 0,0, so right and bottom are its size: a 32-pixel icon in
        // a 36-pixel area starts at 2.
        DrawIcon(dc, (client.right - size) / 2, (client.bottom - size) / 2, icon);
    }
    EndPaint(handle, &paint);
    return 0;
}

// Controls are drawn in the window colours when they hold text to edit or choose from, in the
// button face colours otherwise.
LRESULT ControlColors(UINT message, HDC dc) {
    const bool editing = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = editing                           ? COLOR_WINDOW
                           : message == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR
                                                             : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(editing ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(background == COLOR_SCROLLBAR ? COLOR_WINDOW : background));
    // A system brush, shared and owned by the platform; the caller paints with it and must not
    // delete it.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// Splits WM_WINDOWPOSCHANGED into the older WM_MOVE and WM_SIZE. A window procedure that handles
// the message itself and doesn't pass it on gets neither.
LRESULT PositionChanged(HWND handle, const WINDOWPOS* position) {
    const WindowObject* window = Tree().Find(handle);
    if (position == nullptr || window == nullptr) {
        return 0;
    }
    // Copied, so that WM_SIZE reports the rectangle of this change even if the WM_MOVE handler
    // moves the window again.
    const RECT client = window->clientRect;
    const bool moved = (position->flags & kNoClientMove) == 0;
    const bool resized = (position->flags & kNoClientSize) == 0;
    if (moved) {
        // The cast to WORD keeps the low 16 bits: -8 travels as 0xFFF8 and is read back as -8 by
        // GET_X_LPARAM.
        SendMessageA(handle, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
    }
    // The WM_MOVE handler may have destroyed the window.
    if (resized && Tree().Find(handle) != nullptr) {
        SendMessageA(handle, WM_SIZE, SizeKindOf(handle),
                     MAKELPARAM(static_cast<WORD>(client.right - client.left),
                                static_cast<WORD>(client.bottom - client.top)));
    }
    return 0;
}

}  // namespace

}  // namespace win::window

namespace win {

using window::Tree;
using window::WindowObject;

// Looks the window up once and sends the message to its helper; the helpers rely on that check and
// use the handle without repeating it. Messages with no default, and handles not in the tree, give
// 0.
LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowObject* window = Tree().Find(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE: {
            const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // A name below 0x10000 is a resource number rather than a pointer and must not be read
            // as text.
            if (creation != nullptr && creation->lpszName != nullptr &&
                !IS_INTRESOURCE(creation->lpszName)) {
                window::SetText(handle, creation->lpszName);
            }
            // FALSE would make the creation of the window fail.
            return TRUE;
        }
        case WM_NCCALCSIZE:
            window::CalculateClient(*window, wParam, lParam);
            return 0;
        case WM_NCHITTEST:
            return window::HitTest(*window, lParam);
        case WM_NCACTIVATE:
            // PaintTitle reads this flag to choose the colours of an icon's title, so it is set
            // before the redraw.
            Tree().Find(handle)->captionActive = wParam != FALSE;
            window::RedrawFrame(handle);
            // An icon shows its activation in its title.
            if (window->iconTitle != nullptr) {
                InvalidateRect(window->iconTitle, nullptr, TRUE);
            }
            // Agrees to the change; Activate doesn't look at the answer.
            return TRUE;
        case WM_NCPAINT:
            window::PaintNonClient(handle);
            return 0;
        case WM_NCRBUTTONUP:
            // The caption's context menu is the system menu.
            if (wParam == HTCAPTION || wParam == HTSYSMENU) {
                menu::OpenSystemMenu(handle, false);
            }
            return 0;
        case WM_ICONERASEBKGND:
            return window::EraseIcon(handle, reinterpret_cast<HDC>(wParam));
        case WM_QUERYDRAGICON:
            return reinterpret_cast<LRESULT>(window::ShownIcon(*window));
        case WM_SETICON:
            return window::SetOwnIcon(handle, wParam, reinterpret_cast<HICON>(lParam));
        case WM_GETICON:
            return window::OwnIcon(*window, wParam);
        case WM_QUERYOPEN:
            return TRUE;
        case WM_SETTEXT:
            window::SetText(handle, reinterpret_cast<LPCSTR>(lParam));
            return TRUE;
        case WM_GETTEXT:
            return window::CopyText(*window, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(window->text.size());
        case WM_CLOSE:
            DestroyWindow(handle);
            return 0;
        case WM_SYSCOMMAND:
            return window::SystemCommand(handle, wParam, lParam);
        case WM_SETCURSOR:
            return window::SetCursorFor(handle, wParam, lParam);
        case WM_MOUSEACTIVATE:
            // The parent may decide for its children; 0 means it has no opinion, and the click
            // then activates.
            if (window->IsChildWindow()) {
                const LRESULT answer = SendMessageA(window->parent, message, wParam, lParam);
                if (answer != 0) {
                    return answer;
                }
            }
            return MA_ACTIVATE;
        case WM_ACTIVATE:
            // The high word is nonzero for a minimised window, which takes no keyboard focus. This
            // is how a newly activated window gets the focus: Activate sends the message and
            // relies on this default.
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
                SetFocus(handle);
            }
            return 0;
        case WM_WINDOWPOSCHANGED:
            return window::PositionChanged(handle, reinterpret_cast<const WINDOWPOS*>(lParam));
        case WM_PAINT:
            return window::Paint(handle);
        case WM_ERASEBKGND:
            return window::EraseBackground(handle, reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return window::ControlColors(message, reinterpret_cast<HDC>(wParam));
        case WM_NCLBUTTONDOWN:
            return window::NonClientButtonDown(handle, static_cast<LRESULT>(wParam), lParam);
        case WM_NCLBUTTONUP:
            return window::NonClientButtonUp(handle, static_cast<LRESULT>(wParam));
        case WM_NCMOUSEMOVE:
            return window::NonClientMouseMove(handle, lParam);
        case WM_NCLBUTTONDBLCLK:
            return window::NonClientDoubleClick(handle, static_cast<LRESULT>(wParam));
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the top-level window the key reached.
            if (wParam == VK_F4 && (lParam & (1 << 29)) != 0 &&
                window::MayClose(window::RootOf(handle))) {
                SendMessageA(window::RootOf(handle), WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_SYSCHAR:
            // Bit 29 is set while Alt is held. The character moves from wParam to lParam, where
            // SC_KEYMENU expects it.
            if ((lParam & (1 << 29)) != 0) {
                SendMessageA(window::RootOf(handle), WM_SYSCOMMAND, SC_KEYMENU,
                             static_cast<LPARAM>(wParam));
            }
            return 0;
        case WM_CANCELMODE:
            // EnableWindow sends this before it disables a window, so that one which holds the
            // mouse lets go of it.
            if (GetCapture() == handle) {
                ReleaseCapture();
            }
            return 0;
        default:
            return 0;
    }
}

// Calls the given procedure directly, as a subclass does to reach the one it replaced; a null
// procedure answers 0.
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

}  // namespace win
