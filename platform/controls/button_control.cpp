// The "Button" class: push and default push buttons, check boxes, radio buttons (checked by the
// program, or automatically within their WS_GROUP group), group boxes and owner-drawn buttons.
// A press by mouse (with capture) or space bar shows the button pushed; releasing it over the
// button clicks: an automatic button changes its check, then the parent hears BN_CLICKED.
#include <strings.h>

#include <cmath>
#include <vector>

#include "controls/control_base.h"
#include "controls/control_classes.h"
#include "controls/control_drawing.h"
#include "controls/control_procedure.h"

namespace win::controls {

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kTextGap = 4;
// The focus rectangle of a push button lies this far inside its edges.
constexpr int kFocusInset = 4;

bool IsRadio(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsCheck(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}

bool IsThreeState(DWORD type) {
    return type == BS_3STATE || type == BS_AUTO3STATE;
}

// The answer to WM_GETDLGCODE, by which a dialog manager tells push buttons that can become the
// default one from the current default and from radio buttons.
LRESULT DialogCodeOf(DWORD type) {
    switch (type) {
        case BS_PUSHBUTTON:
        case BS_PUSHBOX:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

// The siblings of an automatic radio button that make up its group: from the nearest window at
// or before it with WS_GROUP up to the next one with WS_GROUP.
std::vector<HWND> GroupOf(HWND button) {
    std::vector<HWND> siblings;
    for (HWND sibling = GetWindow(button, GW_HWNDFIRST); sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        siblings.push_back(sibling);
    }
    std::size_t self = 0;
    while (self < siblings.size() && siblings[self] != button) {
        ++self;
    }
    // A button not found among its siblings forms a group alone, so the caller still gets a list
    // that holds it.
    if (self == siblings.size()) {
        return {button};
    }
    auto startsGroup = [](HWND window) {
        return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_GROUP) != 0;
    };
    std::size_t first = self;
    // The button itself is tested first, so one with WS_GROUP starts its own group. When no window
    // before it has the style, the group starts at the first sibling.
    while (first > 0 && !startsGroup(siblings[first])) {
        --first;
    }
    // The search for the end starts after the button, or its own WS_GROUP would end the group at
    // once. With siblings A (WS_GROUP), B, C (WS_GROUP) and D, the group of B has first 0 and last
    // 2: A and B.
    std::size_t last = self + 1;
    while (last < siblings.size() && !startsGroup(siblings[last])) {
        ++last;
    }
    return std::vector<HWND>(siblings.begin() + static_cast<std::ptrdiff_t>(first),
                             siblings.begin() + static_cast<std::ptrdiff_t>(last));
}

// The parts of a radio circle of kRadioSize pixels, by distance from its centre: the white
// inside, an inner and an outer ring (dark above and left, light below and right).
int RadioColorAt(int x, int y) {
    // The centre lies between pixels, at 5.5. Pixel (0, 5) is about 5.52 away and has 0 + 5 < 11,
    // so it is the dark outer ring; the corner (0, 0) is about 7.78 away and gives -1, outside the
    // circle.
    const double centre = (kRadioSize - 1) / 2.0;
    const double distance = std::hypot(x - centre, y - centre);
    const bool upperLeft = x + y < kRadioSize - 1;
    if (distance <= 3.9) {
        return COLOR_WINDOW;
    }
    if (distance <= 4.9) {
        return upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
    }
    if (distance <= 5.9) {
        return upperLeft ? COLOR_3DSHADOW : COLOR_3DHILIGHT;
    }
    return -1;
}

// One button's state and behaviour. Mouse and keyboard messages change pushed, tracking and
// spaceDown; a completed press ends in Click, which updates check for the automatic types and then
// notifies. The type is read from the window style on each use, so a style change takes effect
// without any copy to update.
class ButtonControl : public ControlBase {
  public:
    ButtonControl(HWND window, const CREATESTRUCTA&) : ControlBase(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_GETDLGCODE:
                return DialogCodeOf(Type());
            case WM_NCHITTEST:
                // A group box lets the mouse through to the sibling windows it surrounds, which
                // would otherwise get no clicks where it covers them.
                return Type() == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
            case BM_GETCHECK:
                return IsCheck(Type()) || IsRadio(Type()) ? check : BST_UNCHECKED;
            case BM_SETCHECK:
                SetCheck(wParam);
                return 0;
            case BM_GETSTATE:
                return check | (pushed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0);
            case BM_SETSTATE:
                SetPushed(wParam != 0);
                return 0;
            case BM_SETSTYLE:
                SetStyle(static_cast<DWORD>(wParam), lParam != 0);
                return 0;
            case BM_CLICK:
                // The message goes straight to Click, without focus, capture or a pushed look. A
                // disabled button ignores it.
                if (Enabled()) {
                    Click();
                }
                return 0;
            case WM_SETTEXT: {
                // The default procedure gets the new text before the repaint is requested, so that
                // painting does not show the old caption.
                const LRESULT result = DefWindowProcA(Self(), message, wParam, lParam);
                Invalidate(true);
                return result;
            }
            case WM_SETFOCUS:
                Redraw(ODA_FOCUS);
                if ((Style() & BS_NOTIFY) != 0) {
                    Notify(BN_SETFOCUS);
                }
                return 0;
            case WM_KILLFOCUS:
                LoseFocus();
                return 0;
            case WM_LBUTTONDOWN:
            // The second press of a fast pair can arrive as a double click; treating it as a press
            // lets each of the two click.
            case WM_LBUTTONDBLCLK:
                Press();
                return 0;
            case WM_MOUSEMOVE:
                // While the mouse button is held, leaving the control raises it and coming back
                // pushes it again.
                if (tracking) {
                    SetPushed(Inside(lParam));
                }
                return 0;
            case WM_LBUTTONUP:
                Release(Inside(lParam));
                return 0;
            case WM_CAPTURECHANGED:
                // Another window took the capture, so the press ends without a click. Release and
                // LoseFocus clear tracking before they give the capture up, which makes this
                // branch skip their own changes.
                if (tracking && reinterpret_cast<HWND>(lParam) != Self()) {
                    tracking = false;
                    SetPushed(false);
                }
                return 0;
            case WM_KEYDOWN:
                // The space bar is ignored during a mouse press, so the two cannot both drive the
                // pushed state. Key repeats change nothing, as SetPushed ignores an equal value.
                if (wParam == VK_SPACE && !tracking && Type() != BS_GROUPBOX) {
                    spaceDown = true;
                    SetPushed(true);
                }
                return 0;
            case WM_KEYUP:
                if (wParam == VK_SPACE && spaceDown) {
                    spaceDown = false;
                    // Read before SetPushed clears it. If pushed was already reset while the key
                    // was down, as by BM_SETSTATE, the key's release does not click.
                    const bool click = pushed;
                    SetPushed(false);
                    if (click) {
                        Click();
                    }
                }
                return 0;
            case WM_PAINT:
                Paint();
                return 0;
            default:
                return HandleCommon(message, wParam, lParam);
        }
    }

  private:
    DWORD Type() const { return Style() & BS_TYPEMASK; }

    // Expects client coordinates. They are taken as signed values, since under capture the pointer
    // can be left of or above the window, where they are negative.
    bool Inside(LPARAM lParam) const {
        const RECT client = Client();
        return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
    }

    void SetCheck(WPARAM value) {
        const DWORD type = Type();
        if (!IsCheck(type) && !IsRadio(type)) {
            return;
        }
        // A two-state button given BST_INDETERMINATE becomes checked, like any other value that is
        // not zero.
        const LRESULT wanted = value == BST_INDETERMINATE && IsThreeState(type) ? BST_INDETERMINATE
                               : value != 0                                     ? BST_CHECKED
                                                                                : BST_UNCHECKED;
        // An unchanged value causes no repaint, which spares the radio buttons that CheckInGroup
        // unchecks again.
        if (wanted != check) {
            check = wanted;
            Invalidate();
        }
    }

    void SetPushed(bool value) {
        if (value != pushed) {
            pushed = value;
            Redraw(ODA_SELECT);
        }
    }

    // Only the type changes: what a dialog manager moving the default button wants.
    void SetStyle(DWORD style, bool redraw) {
        const DWORD old = Style();
        SetWindowLongA(Self(), GWL_STYLE,
                       static_cast<LONG>((old & ~BS_TYPEMASK) | (style & BS_TYPEMASK)));
        // Without redraw the old look stays until something else causes a paint.
        if (redraw) {
            Invalidate(true);
        }
    }

    void Press() {
        if (Type() == BS_GROUPBOX) {
            return;
        }
        SetFocus(Self());
        // The capture keeps mouse messages coming here after the pointer leaves the button, so the
        // release is seen wherever it happens.
        SetCapture(Self());
        tracking = true;
        SetPushed(true);
    }

    void Release(bool inside) {
        // The mouse button may come up here after a press that began elsewhere or was cancelled;
        // that is no click.
        if (!tracking) {
            return;
        }
        // tracking must be cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once.
        // With tracking still set, that handler would reset pushed, and the test below would lose
        // the click.
        tracking = false;
        ReleaseCapture();
        const bool click = pushed && inside;
        SetPushed(false);
        if (click) {
            Click();
        }
    }

    // Cancels a press by mouse or space bar without clicking. pushed is set directly rather than
    // through SetPushed, so an owner-drawn button gets a single ODA_FOCUS drawing that already
    // shows it raised.
    void LoseFocus() {
        spaceDown = false;
        if (tracking) {
            tracking = false;
            ReleaseCapture();
        }
        pushed = false;
        Redraw(ODA_FOCUS);
        if ((Style() & BS_NOTIFY) != 0) {
            Notify(BN_KILLFOCUS);
        }
    }

    // The check changes before the parent is told, so a BM_GETCHECK from its BN_CLICKED handler
    // returns the new value. The types that are not automatic only notify and leave the check to
    // the program.
    void Click() {
        switch (Type()) {
            case BS_AUTOCHECKBOX:
                SetCheck(check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
                break;
            case BS_AUTO3STATE:
                // The cycle is unchecked, checked, indeterminate, then unchecked again.
                SetCheck(check == BST_UNCHECKED ? BST_CHECKED
                         : check == BST_CHECKED ? BST_INDETERMINATE
                                                : BST_UNCHECKED);
                break;
            case BS_AUTORADIOBUTTON:
                CheckInGroup();
                break;
            default:
                break;
        }
        Notify(BN_CLICKED);
    }

    void CheckInGroup() {
        for (const HWND member : GroupOf(Self())) {
            // Eight bytes hold "Button" and its terminator. A longer class name is cut to seven
            // characters and so cannot compare equal.
            char name[8] = {};
            GetClassNameA(member, name, sizeof name);
            const bool autoRadio = strcasecmp(name, "Button") == 0 &&
                                   (static_cast<DWORD>(GetWindowLongA(member, GWL_STYLE)) &
                                    BS_TYPEMASK) == BS_AUTORADIOBUTTON;
            // Other kinds of control in the group, and radio buttons that the program checks
            // itself, are left alone. The others are unchecked by message, as each keeps its check
            // in its own object.
            if (member != Self() && autoRadio) {
                SendMessageA(member, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
        SetCheck(BST_CHECKED);
    }

    // An owner-drawn button is drawn at once for the part that changed, as its owner expects;
    // the others repaint through WM_PAINT.
    void Redraw(UINT action) {
        if (Type() != BS_OWNERDRAW) {
            Invalidate();
            return;
        }
        const HDC dc = GetDC(Self());
        if (dc != nullptr) {
            DrawOwner(dc, action);
            ReleaseDC(Self(), dc);
        }
    }

    void Draw(HDC dc) override {
        const DWORD type = Type();
        // The font is selected before the branches because captions are measured with it as well
        // as drawn; the former one goes back at the end.
        const HGDIOBJ previous = UseFont(dc);
        if (type == BS_OWNERDRAW) {
            DrawOwner(dc, ODA_DRAWENTIRE);
        } else if (type == BS_GROUPBOX) {
            DrawGroupBox(dc);
        } else if (IsCheck(type) || IsRadio(type)) {
            DrawCheckOrRadio(dc, IsRadio(type));
        } else {
            DrawPushButton(dc, type == BS_DEFPUSHBUTTON);
        }
        SelectObject(dc, previous);
    }

    void DrawOwner(HDC dc, UINT action) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(Id());
        item.itemAction = action;
        item.itemState = (pushed ? ODS_SELECTED : 0) | (Focused() ? ODS_FOCUS : 0) |
                         (Enabled() ? 0 : ODS_DISABLED);
        item.hwndItem = Self();
        item.hDC = dc;
        item.rcItem = Client();
        // The send returns only after the owner has drawn, so the item on this stack and the
        // device context stay valid throughout.
        SendMessageA(Listener(), WM_DRAWITEM, static_cast<WPARAM>(Id()),
                     reinterpret_cast<LPARAM>(&item));
    }

    void DrawPushButton(HDC dc, bool isDefault) {
        const HBRUSH brush = Colors(dc, WM_CTLCOLORBTN);
        RECT face = Client();
        // The frame takes the outermost pixel on each side, and the face shrinks to lie inside it.
        if (isDefault || pushed) {
            FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&face, -1, -1);
        }
        DrawButtonFace(dc, face, pushed, brush);
        // The caption starts from the whole client area again, so gaining or losing the default
        // frame does not move it; only a press shifts it, by one pixel right and down.
        RECT text = Client();
        if (pushed) {
            OffsetRect(&text, 1, 1);
        }
        // DT_VCENTER works only together with DT_SINGLELINE, so a multiline caption starts at the
        // top.
        const UINT format = (Style() & BS_MULTILINE) != 0 ? DT_CENTER | DT_WORDBREAK
                                                          : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        SetBkMode(dc, TRANSPARENT);
        DrawControlText(dc, Text(), text, format, Enabled());
        if (Focused()) {
            RECT focus = Client();
            InflateRect(&focus, -kFocusInset, -kFocusInset);
            DrawFocusRect(dc, &focus);
        }
    }

    void DrawCheckOrRadio(HDC dc, bool radio) {
        const HBRUSH brush = Colors(dc, WM_CTLCOLORSTATIC);
        const RECT client = Client();
        FillRect(dc, &client, brush);
        const int size = radio ? kRadioSize : kCheckBoxSize;
        const bool boxRight = (Style() & BS_LEFTTEXT) != 0;
        // Centred vertically: a check box of 13 pixels in a client area 20 high starts at (0 + 20
        // - 13) / 2 = 3.
        const int top = (client.top + client.bottom - size) / 2;
        const int left = boxRight ? client.right - size : client.left;
        const bool dimmed = pushed || !Enabled();
        if (radio) {
            DrawRadio(dc, left, top, dimmed);
        } else {
            DrawCheckBox(dc, left, top, dimmed);
        }
        RECT text = client;
        if (boxRight) {
            text.right = left - kTextGap;
        } else {
            text.left = left + size + kTextGap;
        }
        const std::string caption = Text();
        const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
        DrawControlText(dc, caption, text, format, Enabled());
        if (Focused() && !caption.empty()) {
            RECT extent = text;
            // DT_CALCRECT draws nothing and shrinks extent to the caption's size, so the focus
            // rectangle encloses the words rather than the whole text area.
            DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &extent,
                      format | DT_CALCRECT);
            const int height = extent.bottom - extent.top;
            // Places the measured height where the centred caption is: in an area from 0 to 20, a
            // height of 13 gives 3 to 16.
            extent.top = (text.top + text.bottom - height) / 2;
            extent.bottom = extent.top + height;
            InflateRect(&extent, 1, 1);
            // Growing by a pixel can pass the client area's edges, for example with a caption that
            // fills its height.
            IntersectRect(&extent, &extent, &client);
            DrawFocusRect(dc, &extent);
        }
    }

    void DrawCheckBox(HDC dc, int left, int top, bool dimmed) {
        RECT box{left, top, left + kCheckBoxSize, top + kCheckBoxSize};
        // BF_ADJUST shrinks box to the area inside the edge, so the fill and the mark below leave
        // the border intact.
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillSystem(dc, box, dimmed ? COLOR_3DFACE : COLOR_WINDOW);
        if (check != BST_UNCHECKED) {
            const bool grey = check == BST_INDETERMINATE || !Enabled();
            DrawCheckMark(dc, box.left + 1, box.top + 1,
                          GetSysColor(grey ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
        }
    }

    void DrawRadio(HDC dc, int left, int top, bool dimmed) {
        for (int y = 0; y < kRadioSize; ++y) {
            int x = 0;
            while (x < kRadioSize) {
                const int color = RadioColorAt(x, y);
                // Neighbouring pixels of one colour are joined into a run, so each run costs one
                // fill instead of one per pixel.
                int end = x + 1;
                while (end < kRadioSize && RadioColorAt(end, y) == color) {
                    ++end;
                }
                // Pixels outside the circle are skipped and keep the background that
                // DrawCheckOrRadio filled.
                if (color >= 0) {
                    const int shown = color == COLOR_WINDOW && dimmed ? COLOR_3DFACE : color;
                    FillSystem(dc, RECT{left + x, top + y, left + end, top + y + 1}, shown);
                }
                x = end;
            }
        }
        if (check != BST_UNCHECKED) {
            const COLORREF dot = GetSysColor(Enabled() ? COLOR_WINDOWTEXT : COLOR_3DSHADOW);
            // Four pixels in from the left and top of a 12-pixel circle, a dot of 4 leaves 4 on
            // the other sides too.
            const int a = left + 4;
            const int b = top + 4;
            // A 4 x 4 dot with its corners cut.
            FillColor(dc, RECT{a + 1, b, a + 3, b + 4}, dot);
            FillColor(dc, RECT{a, b + 1, a + 4, b + 3}, dot);
        }
    }

    void DrawGroupBox(HDC dc) {
        const HBRUSH brush = Colors(dc, WM_CTLCOLORSTATIC);
        const RECT client = Client();
        const std::string caption = Text();
        const int lineHeight = LineHeight();
        RECT frame = client;
        // The frame's top line runs through the middle of the caption: with a line height of 16 it
        // lies 8 pixels down.
        frame.top += lineHeight / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (caption.empty()) {
            return;
        }
        RECT text{client.left + 8, client.top, client.right - 8, client.top + lineHeight};
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        text.left -= 2;
        text.right += 2;
        // Filled after the edge is drawn, to break the top line behind the caption with 2 pixels
        // to spare on either side.
        FillRect(dc, &text, brush);
        text.left += 2;
        DrawControlText(dc, caption, text, DT_LEFT | DT_SINGLELINE, Enabled());
    }

    // Holds one of the three BST_ check values, so BM_GETCHECK can return it as it is.
    LRESULT check = BST_UNCHECKED;
    bool pushed = false;
    // A mouse press that began on this button is still going on, whether or not the pointer is
    // over it now.
    bool tracking = false;
    // The space bar went down here; without this, a release whose press went to another window
    // could click.
    bool spaceDown = false;
};

}  // namespace

LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProcedure<ButtonControl>(window, message, wParam, lParam);
}

}  // namespace win::controls
