/*
 * Gives dialogs simple Button, Static, Edit and AnalogMeter window classes to work with. Each
 * procedure handles the messages that set its kind apart and hands the rest to Common, which keeps
 * the font and ends in DefWindowProcA. Check state and font live in the window's extra bytes,
 * while the latest EM_SETSEL to any of these edits goes into one record shared by the whole file.
 * Painting asks the parent for a brush, and clicks reach the parent as WM_COMMAND. The classes
 * must be registered before a dialog that uses them is created.
 */
#include "stand_in_controls.h"

#include "win/gdi.h"

namespace dialog_test {

using namespace win;

namespace {

// Byte offsets into the window's extra memory. Each slot holds one LONG_PTR of up to 8 bytes, so
// the two fill the 16 bytes reserved at registration, and a third would need more.
constexpr int kCheckWord = 0;
constexpr int kFontWord = 8;

// Stays until the next EM_SETSEL, so it can outlive the window it names.
Selection lastSelection{};

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(GetWindowLongPtrA(window, kFontWord));
}

void PaintText(HWND window, UINT colorMessage, UINT format) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    // The parent gets the device context as well as the control, so it can set the text colour
    // before it returns a brush. A null answer falls back to the button face colour.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(window), colorMessage,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(window)));
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (FontOf(window) != nullptr) {
        SelectObject(dc, FontOf(window));
    }
    // Longer text is cut to 255 characters and the terminating zero.
    char text[256];
    GetWindowTextA(window, text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &client, format);
    EndPaint(window, &paint);
}

LRESULT Common(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            SetWindowLongPtrA(window, kFontWord, static_cast<LONG_PTR>(wParam));
            return 0;
        case WM_GETFONT:
            return GetWindowLongPtrA(window, kFontWord);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The dialog keyboard code relies on these answers to tell push buttons, which can take the
// default look, from radio buttons. An owner-drawn button counts as a push button without that
// look.
LRESULT ButtonCode(HWND window) {
    switch (StyleOf(window) & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        default:
            return DLGC_BUTTON;
    }
}

void Click(HWND window) {
    if ((StyleOf(window) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        // The check is stored before the parent is told, so a handler that asks for BM_GETCHECK
        // already sees the new state. Only this button's own check is touched.
        SetWindowLongPtrA(window, kCheckWord, BST_CHECKED);
    }
    SendMessageA(GetParent(window), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetWindowLongPtrA(window, GWLP_ID)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(window));
}

LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return ButtonCode(window);
        case BM_SETSTYLE:
            // Only the type bits are replaced. Changing BS_DEFPUSHBUTTON to BS_PUSHBUTTON this way
            // keeps WS_TABSTOP, WS_GROUP and visibility as they were.
            SetWindowLongA(window, GWL_STYLE,
                           static_cast<LONG>((StyleOf(window) & ~BS_TYPEMASK) |
                                             (static_cast<DWORD>(wParam) & BS_TYPEMASK)));
            return 0;
        case BM_CLICK:
            Click(window);
            return 0;
        case WM_LBUTTONUP:
            Click(window);
            return 0;
        case BM_GETCHECK:
            return GetWindowLongPtrA(window, kCheckWord);
        case BM_SETCHECK:
            SetWindowLongPtrA(window, kCheckWord, static_cast<LONG_PTR>(wParam));
            return 0;
        case WM_PAINT:
            PaintText(window, WM_CTLCOLORBTN, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            return 0;
        default:
            return Common(window, message, wParam, lParam);
    }
}

LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_PAINT: {
            const DWORD type = StyleOf(window) & SS_TYPEMASK;
            // The region must still be validated although nothing is drawn, otherwise WM_PAINT
            // would keep coming back.
            if (GetWindowTextLengthA(window) == 0) {
                // An empty static is a panel the dialog paints: it leaves its place alone.
                ValidateRect(window, nullptr);
                return 0;
            }
            const UINT align = type == SS_CENTER  ? DT_CENTER
                               : type == SS_RIGHT ? DT_RIGHT
                                                  : DT_LEFT;
            PaintText(
                window, WM_CTLCOLORSTATIC,
                align | DT_WORDBREAK | ((StyleOf(window) & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0));
            return 0;
        }
        default:
            return Common(window, message, wParam, lParam);
    }
}

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            // DLGC_WANTCHARS keeps plain letters from being taken as mnemonics, DLGC_WANTARROWS
            // keeps the arrow keys in the field, and DLGC_HASSETSEL announces that EM_SETSEL is
            // understood.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case EM_SETSEL:
            lastSelection = Selection{window, wParam, lParam};
            return 0;
        case WM_PAINT:
            PaintText(window, WM_CTLCOLOREDIT, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            return 0;
        default:
            return Common(window, message, wParam, lParam);
    }
}

void RegisterIfMissing(const char* name, WNDPROC procedure) {
    WNDCLASSA existing{};
    // A class that already exists under this name wins, which also makes repeated registration
    // harmless.
    if (GetClassInfoA(nullptr, name, &existing) != FALSE) {
        return;
    }
    WNDCLASSA standIn{};
    // CS_GLOBALCLASS lets windows created for any module of the process find the class.
    standIn.style = CS_GLOBALCLASS | CS_DBLCLKS;
    standIn.lpfnWndProc = procedure;
    standIn.cbWndExtra = 16;
    standIn.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    standIn.lpszClassName = name;
    RegisterClassA(&standIn);
}

}  // namespace

void RegisterStandInControls() {
    RegisterIfMissing("Button", ButtonProcedure);
    RegisterIfMissing("Static", StaticProcedure);
    RegisterIfMissing("Edit", EditProcedure);
    // The meter shares the static's procedure, so without text it leaves its area unpainted.
    RegisterIfMissing("AnalogMeter", StaticProcedure);
}

const Selection& LastSelection() {
    return lastSelection;
}

}  // namespace dialog_test
