// The "ComboBox" class: a field and a list. CBS_SIMPLE shows both at all times; CBS_DROPDOWN
// (an edit field) and CBS_DROPDOWNLIST (a field showing the chosen line) drop their list down
// from a button, as a pop-up window of its own so that it may reach beyond the dialog. The
// combo box keeps no lines itself: the CB_ messages become LB_ messages to its list and EM_
// messages to its field, and what the two report comes to the parent as CBN_ notifications.
#include <algorithm>
#include <cstring>
#include <string>

#include "controls/combo_list.h"
#include "controls/control_base.h"
#include "controls/control_classes.h"
#include "controls/control_drawing.h"
#include "controls/control_procedure.h"

namespace win::controls {

namespace {

constexpr int kBorder = 2;
// Two border pixels above and below, plus two for the edit field's inset: a 16-pixel line gives a
// 22-pixel field, a text area from 2 to 20, and an edit window from 3 to 20.
constexpr int kFieldPadding = 6;
constexpr int kArrowGlyph = 7;
constexpr int kEditId = 1001;
constexpr int kListId = 1000;
// A drop-down list shows at least this many lines when the template left it no height.
constexpr int kMinimumDroppedLines = 3;

// The list's LB_GETCURSEL is the one record of the choice; nothing here caches it except
// selectionAtDrop. A null edit marks a drop-down list, and many branches test that instead of
// kind.
class ComboBoxControl : public ControlBase {
  public:
    ComboBoxControl(HWND window, const CREATESTRUCTA& creation)
        : ControlBase(window),
          kind(static_cast<DWORD>(creation.style) & 0x3),
          requestedHeight(creation.cy) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE:
                // Returning -1 from WM_CREATE makes the window's creation fail, so a combo box
                // without its parts never reaches the caller.
                return Create() ? 0 : -1;
            case WM_DESTROY:
                // A simple list is a child and goes with its parent, but the pop-up is no child of
                // the combo box and would outlive it. IsWindow also covers a list that was never
                // made or has already gone.
                if (IsWindow(list) != FALSE && kind != CBS_SIMPLE) {
                    DestroyWindow(list);
                }
                return 0;
            case WM_SIZE:
                Relayout();
                return 0;
            case WM_SETFONT: {
                // The font must be stored before FitToField runs, because the field's height is
                // measured from it.
                const LRESULT result = HandleCommon(message, wParam, lParam);
                SendMessageA(edit, WM_SETFONT, wParam, lParam);
                SendMessageA(list, WM_SETFONT, wParam, lParam);
                FitToField();
                // FitToField resizes only when the height differs, so WM_SIZE may not come; the
                // parts are laid out here in any case.
                Relayout();
                return result;
            }
            case WM_GETDLGCODE:
                // While the list is down, all keys are asked for, so that Return and Escape reach
                // Key instead of working the dialog's default buttons.
                return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped ? DLGC_WANTALLKEYS : 0);
            case WM_SETTEXT:
                return SetText(reinterpret_cast<const char*>(lParam));
            case WM_GETTEXT:
            case WM_GETTEXTLENGTH:
                return edit != nullptr ? SendMessageA(edit, message, wParam, lParam)
                                       : ChosenText(message, wParam, lParam);
            case WM_SETFOCUS:
                if (edit != nullptr) {
                    // With an edit field, CBN_SETFOCUS is sent when the field reports EN_SETFOCUS,
                    // so it isn't sent here as well.
                    SetFocus(edit);
                    SendMessageA(edit, EM_SETSEL, 0, -1);
                } else {
                    Invalidate();
                    Notify(CBN_SETFOCUS);
                }
                return 0;
            case WM_KILLFOCUS:
                // With an edit field this message also comes when the focus merely moves on into
                // that field, so leaving is judged by EN_KILLFOCUS instead.
                if (edit == nullptr) {
                    FocusLeft();
                }
                return 0;
            case WM_COMMAND:
                FromChild(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
                return 0;
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLORSCROLLBAR:
                // The parent colours the field and the list as it colours the combo box.
                return SendMessageA(Listener(), message, wParam, lParam);
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                Press(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                return 0;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (Key(static_cast<int>(wParam), message == WM_SYSKEYDOWN)) {
                    return 0;
                }
                return HandleCommon(message, wParam, lParam);
            case WM_CHAR:
                if (edit == nullptr) {
                    TypeAhead(wParam);
                }
                return 0;
            case WM_PAINT:
                Paint();
                return 0;
            default:
                return ComboMessage(message, wParam, lParam);
        }
    }

    // The list tells how the user left it.
    void ListEnded(bool chosen) { CloseUp(chosen); }

  private:
    // The list's results go back unchanged, which works because LB_ERR and LB_ERRSPACE have the
    // same values as CB_ERR and CB_ERRSPACE. Choices made by these messages send no CBN_SELCHANGE;
    // that is kept for the user's own.
    LRESULT ComboMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case CB_ADDSTRING:
                return SendMessageA(list, LB_ADDSTRING, wParam, lParam);
            case CB_INSERTSTRING:
                return SendMessageA(list, LB_INSERTSTRING, wParam, lParam);
            case CB_DELETESTRING:
                return SendMessageA(list, LB_DELETESTRING, wParam, lParam);
            case CB_DIR:
                return SendMessageA(list, LB_DIR, wParam, lParam);
            case CB_GETCOUNT:
                return SendMessageA(list, LB_GETCOUNT, 0, 0);
            case CB_GETCURSEL:
                return SendMessageA(list, LB_GETCURSEL, 0, 0);
            case CB_GETLBTEXT:
                return SendMessageA(list, LB_GETTEXT, wParam, lParam);
            case CB_GETLBTEXTLEN:
                return SendMessageA(list, LB_GETTEXTLEN, wParam, lParam);
            case CB_FINDSTRING:
                return SendMessageA(list, LB_FINDSTRING, wParam, lParam);
            case CB_FINDSTRINGEXACT:
                return SendMessageA(list, LB_FINDSTRINGEXACT, wParam, lParam);
            case CB_GETITEMDATA:
                return SendMessageA(list, LB_GETITEMDATA, wParam, lParam);
            case CB_SETITEMDATA:
                return SendMessageA(list, LB_SETITEMDATA, wParam, lParam);
            case CB_RESETCONTENT:
                SendMessageA(list, LB_RESETCONTENT, 0, 0);
                // With no lines left nothing is chosen, so this empties the edit field too.
                ShowChosen();
                return CB_OKAY;
            case CB_SETCURSEL: {
                const LRESULT result = SendMessageA(list, LB_SETCURSEL, wParam, 0);
                // The field is refreshed whatever the result, since an index of -1 clears the
                // choice and yet makes LB_SETCURSEL return LB_ERR.
                ShowChosen();
                return result;
            }
            case CB_SELECTSTRING: {
                const LRESULT found = SendMessageA(list, LB_SELECTSTRING, wParam, lParam);
                // When no line matches, the field keeps its text.
                if (found >= 0) {
                    ShowChosen();
                }
                return found;
            }
            case CB_SHOWDROPDOWN:
                if (wParam != 0) {
                    DropDown();
                } else {
                    CloseUp(false);
                }
                return TRUE;
            case CB_GETDROPPEDSTATE:
                return dropped ? TRUE : FALSE;
            case CB_GETDROPPEDCONTROLRECT:
                if (lParam != 0) {
                    *reinterpret_cast<RECT*>(lParam) = DroppedRect();
                }
                return CB_OKAY;
            case CB_LIMITTEXT:
                // EM_LIMITTEXT has no result of its own, so the comma expression supplies TRUE.
                return edit != nullptr ? (SendMessageA(edit, EM_LIMITTEXT, wParam, 0), TRUE)
                                       : CB_ERR;
            case CB_GETEDITSEL:
                return edit != nullptr ? SendMessageA(edit, EM_GETSEL, wParam, lParam) : CB_ERR;
            case CB_SETEDITSEL:
                // A low word of 2 and a high word of 5 select from 2 to 5. The casts through SHORT
                // extend the sign, so 0xFFFF arrives as -1 and not as 65535.
                if (edit == nullptr) {
                    return CB_ERR;
                }
                // Start in the low word, end in the high word; -1 as either is kept.
                SendMessageA(
                    edit, EM_SETSEL,
                    static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<UINT_PTR>(lParam)))),
                    static_cast<SHORT>(HIWORD(static_cast<UINT_PTR>(lParam))));
                return TRUE;
            default:
                return HandleCommon(message, wParam, lParam);
        }
    }

    // ---- Parts ----

    bool Create() {
        // Makes the list first, then the edit field unless this is a drop-down list, all with no
        // size until Relayout. A false result goes back through WM_CREATE.
        const DWORD style = Style();
        const auto instance =
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Self(), GWLP_HINSTANCE));
        const DWORD sort = (style & CBS_SORT) != 0 ? LBS_SORT : 0;
        if (kind == CBS_SIMPLE) {
            // LBS_NOTIFY is what makes this list report LBN_SELCHANGE and LBN_DBLCLK, which
            // FromChild turns into CBN_ codes.
            list = CreateWindowExA(
                0, "ListBox", nullptr,
                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | sort, 0, 0, 0, 0,
                Self(), reinterpret_cast<HMENU>(kListId), instance, nullptr);
        } else {
            // Created without WS_VISIBLE: DropDown places and shows it. A pop-up has no child id,
            // so the menu argument stays null.
            list = CreateWindowExA(0, kComboListClass, nullptr,
                                   WS_POPUP | WS_BORDER | WS_VSCROLL | sort, 0, 0, 0, 0, Self(),
                                   nullptr, instance, nullptr);
        }
        if (list == nullptr) {
            return false;
        }
        // GetParent of a pop-up gives its owner, a top-level window and not this combo box, so the
        // list must be told explicitly where to send its notifications and colour questions.
        if (ControlBase* listControl = ControlOf(list)) {
            listControl->SetListener(Self());
        }
        if (kind != CBS_DROPDOWNLIST) {
            const DWORD scroll =
                kind == CBS_SIMPLE || (style & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0;
            edit = CreateWindowExA(0, "Edit", nullptr, WS_CHILD | WS_VISIBLE | scroll, 0, 0, 0, 0,
                                   Self(), reinterpret_cast<HMENU>(kEditId), instance, nullptr);
            if (edit == nullptr) {
                return false;
            }
        }
        FitToField();
        Relayout();
        return true;
    }

    // The window is the field alone, as high as the font makes it; what the template gave
    // beyond it is the list's.
    void FitToField() {
        // Client sizes can serve as window sizes here because these controls have no non-client
        // area. A simple combo box keeps its full height, as its list lies inside it.
        if (kind != CBS_SIMPLE && Client().bottom != FieldHeight()) {
            SetWindowPos(Self(), nullptr, 0, 0, Client().right, FieldHeight(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    int FieldHeight() { return LineHeight() + kFieldPadding; }

    // The height is cut to the client area, so a simple combo box lower than one line doesn't get
    // a field reaching beyond its window.
    RECT Field() {
        const RECT client = Client();
        return RECT{client.left, client.top, client.right,
                    std::min(client.bottom, client.top + FieldHeight())};
    }

    // Empty for a simple combo box. With a client width of 120 and a scroll bar 17 wide, the
    // button runs from 101 to 118; in a very narrow field it stops at the left border.
    RECT Button() {
        if (kind == CBS_SIMPLE) {
            return RECT{};
        }
        RECT field = Field();
        InflateRect(&field, -kBorder, -kBorder);
        field.left = std::max(field.left, field.right - GetSystemMetrics(SM_CXVSCROLL));
        return field;
    }

    // Inside the field's edge, left of the button.
    RECT TextArea() {
        RECT area = Field();
        InflateRect(&area, -kBorder, -kBorder);
        if (kind != CBS_SIMPLE) {
            area.right = Button().left;
        }
        return area;
    }

    // Places only the parts inside this window. The pop-up list is left alone, since DropDown
    // computes its place afresh each time. WM_SIZE may arrive before the parts exist, hence the
    // null checks.
    void Relayout() {
        const RECT text = TextArea();
        if (edit != nullptr) {
            MoveWindow(edit, text.left + 1, text.top + 1, text.right - text.left - 1,
                       text.bottom - text.top - 1, TRUE);
        }
        if (kind == CBS_SIMPLE && list != nullptr) {
            const RECT client = Client();
            const RECT field = Field();
            MoveWindow(list, client.left, field.bottom, client.right - client.left,
                       std::max<LONG>(client.bottom - field.bottom, 0), TRUE);
        }
        Invalidate();
    }

    // ---- Texts ----

    LRESULT SetText(const char* text) {
        // An edit field takes any text, but a drop-down list can only show one of its lines, so
        // there the text has to match a whole line. Searching from -1 starts at the first line.
        if (edit != nullptr) {
            return SetFieldText(text);
        }
        const LRESULT found = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
        if (found < 0) {
            return CB_ERR;
        }
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        Invalidate();
        return TRUE;
    }

    // The list's current line, or an empty string when none is chosen. The buffer has one byte
    // more than the length, for the terminator LB_GETTEXT writes; a line of 3 characters takes 4
    // bytes and is then cut back to 3.
    std::string Chosen() const {
        const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (index < 0 || length < 0) {
            return {};
        }
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    LRESULT ChosenText(UINT message, WPARAM size, LPARAM buffer) const {
        const std::string text = Chosen();
        if (message == WM_GETTEXTLENGTH) {
            return static_cast<LRESULT>(text.size());
        }
        char* out = reinterpret_cast<char*>(buffer);
        // A size of 0 must end here, as size - 1 would wrap round to a huge count below.
        if (out == nullptr || size == 0) {
            return 0;
        }
        // The size includes the terminator: a size of 4 takes "Gre" from "Green", ends it and
        // returns 3.
        const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
        std::memcpy(out, text.data(), count);
        out[count] = '\0';
        return static_cast<LRESULT>(count);
    }

    // The field's text as the combo box sets it: the parent hears of what the user types, not
    // of this.
    LRESULT SetFieldText(const char* text) {
        // SendMessageA returns only after the edit field has handled the text, so its EN_UPDATE
        // and EN_CHANGE reach FromChild while the flag is still set and are dropped there.
        settingField = true;
        const LRESULT result = SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        settingField = false;
        return result;
    }

    // The field shows the list's current line.
    void ShowChosen() {
        // With nothing chosen the edit field is emptied. The text is selected in full, so that
        // typing replaces it.
        if (edit != nullptr) {
            const std::string text = Chosen();
            SetFieldText(text.c_str());
            SendMessageA(edit, EM_SETSEL, 0, -1);
        }
        Invalidate();
    }

    // ---- What the children report ----

    void FromChild(HWND child, WORD code) {
        // The null test matters for a drop-down list, where a WM_COMMAND with no window handle
        // would otherwise match the missing edit field.
        if (child == edit && edit != nullptr) {
            if (settingField && (code == EN_CHANGE || code == EN_UPDATE)) {
                return;
            }
            switch (code) {
                case EN_CHANGE:
                    Notify(CBN_EDITCHANGE);
                    break;
                case EN_UPDATE:
                    Notify(CBN_EDITUPDATE);
                    break;
                case EN_SETFOCUS:
                    Notify(CBN_SETFOCUS);
                    break;
                case EN_KILLFOCUS:
                    FocusLeft();
                    break;
                default:
                    break;
            }
        } else if (child == list && kind == CBS_SIMPLE) {
            // Only a simple combo box listens to its list this way; the pop-up list reports
            // through ComboListEnded.
            if (code == LBN_SELCHANGE) {
                // The field is updated before the notification, so a parent that reads the text in
                // answer to CBN_SELCHANGE gets the new line.
                ShowChosen();
                Notify(CBN_SELCHANGE);
            } else if (code == LBN_DBLCLK) {
                Notify(CBN_DBLCLK);
            }
        }
    }

    // A list still down is closed as cancelled first, so the parent hears CBN_SELENDCANCEL and
    // CBN_CLOSEUP before CBN_KILLFOCUS.
    void FocusLeft() {
        if (dropped) {
            CloseUp(false);
        }
        Invalidate();
        Notify(CBN_KILLFOCUS);
    }

    // ---- Dropping the list ----

    RECT DroppedRect() {
        // In screen coordinates, directly below the field. The height is that of the lines or the
        // room from the template, whichever is less. With 16-pixel lines, 10 lines want 162; a
        // template height of 100 leaves 100 - 22 = 78, so the list is 78 high. An empty list
        // counts as one line.
        RECT field = Field();
        MapWindowPoints(Self(), nullptr, reinterpret_cast<POINT*>(&field), 2);
        const LRESULT count = std::max<LRESULT>(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
        const int itemHeight = std::max(LineHeight(), 1);
        const int wanted = static_cast<int>(count) * itemHeight + 2;
        const int room =
            std::max(requestedHeight - FieldHeight(), kMinimumDroppedLines * itemHeight + 2);
        return RECT{field.left, field.bottom, field.right, field.bottom + std::min(wanted, room)};
    }

    void DropDown() {
        if (kind == CBS_SIMPLE || dropped) {
            return;
        }
        // Sent before anything is measured, since a parent may fill the list in answer; the count
        // and the current line are read afterwards.
        Notify(CBN_DROPDOWN);
        // The parent may also destroy the combo box while answering, and then there is nothing
        // left to drop.
        if (!IsWindow(Self())) {
            return;
        }
        const RECT rect = DroppedRect();
        selectionAtDrop = SendMessageA(list, LB_GETCURSEL, 0, 0);
        dropped = true;
        // The list is shown without being activated, so the dialog stays active and the focus
        // stays where it was.
        SetWindowPos(list, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        // With the capture, the list also gets clicks made outside it and can tell that the user
        // wants it closed.
        SetCapture(list);
        Invalidate();
    }

    // Does nothing unless the list is down. The flag is cleared first, because releasing the
    // capture and notifying the parent can lead back here, and the nested call must return at
    // once.
    void CloseUp(bool chosen) {
        if (!dropped) {
            return;
        }
        dropped = false;
        // Another window may have taken the capture meanwhile; it must not lose it here.
        if (GetCapture() == list) {
            ReleaseCapture();
        }
        ShowWindow(list, SW_HIDE);
        Invalidate();
        if (!chosen) {
            // Puts the list back on the line it had when it was dropped, before the comparison
            // below decides whether anything changed.
            SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selectionAtDrop), 0);
        }
        const bool changed = SendMessageA(list, LB_GETCURSEL, 0, 0) != selectionAtDrop;
        if (changed || chosen) {
            ShowChosen();
        }
        Notify(chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
        Notify(CBN_CLOSEUP);
        if (changed) {
            Notify(CBN_SELCHANGE);
        }
    }

    // ---- Input ----

    void Press(POINT point) {
        const RECT button = Button();
        const bool onButton = PtInRect(&button, point) != FALSE;
        // A drop-down list opens from anywhere in its field, but with an edit field only the
        // button counts.
        if (kind == CBS_SIMPLE || (kind == CBS_DROPDOWN && !onButton)) {
            return;
        }
        SetFocus(edit != nullptr ? edit : Self());
        if (dropped) {
            CloseUp(false);
        } else {
            DropDown();
        }
    }

    // Steps the choice by keys; true when the key was the combo box's.
    bool Key(int key, bool system) {
        // F4, Alt+Up and Alt+Down open the list, or close it and accept its current line.
        if (kind != CBS_SIMPLE && (key == VK_F4 || (system && (key == VK_DOWN || key == VK_UP)))) {
            if (dropped) {
                CloseUp(true);
            } else {
                DropDown();
            }
            return true;
        }
        if (system) {
            return false;
        }
        if (dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
            CloseUp(key == VK_RETURN);
            return true;
        }
        // Home, End and the paging keys step the choice only where there is no edit field.
        const bool stepKey = key == VK_UP || key == VK_DOWN ||
                             (edit == nullptr && (key == VK_PRIOR || key == VK_NEXT ||
                                                  key == VK_HOME || key == VK_END));
        if (!stepKey) {
            return false;
        }
        const LRESULT before = SendMessageA(list, LB_GETCURSEL, 0, 0);
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        // The key still counts as handled, and the early return keeps std::clamp from getting an
        // upper bound below its lower one.
        if (count <= 0) {
            return true;
        }
        LRESULT target = before;
        switch (key) {
            case VK_UP:
                // With nothing chosen the index is -1, so both Up and Down lead to the first line.
                target = before < 0 ? 0 : before - 1;
                break;
            case VK_DOWN:
                target = before + 1;
                break;
            case VK_PRIOR:
                target = before - kMinimumDroppedLines;
                break;
            case VK_NEXT:
                target = before + kMinimumDroppedLines;
                break;
            case VK_HOME:
                target = 0;
                break;
            default:
                target = count - 1;
                break;
        }
        ChooseByUser(std::clamp<LRESULT>(target, 0, count - 1));
        return true;
    }

    void ChooseByUser(LRESULT index) {
        // Staying on the same line, such as pressing Down on the last one, tells the parent
        // nothing.
        if (index == SendMessageA(list, LB_GETCURSEL, 0, 0)) {
            return;
        }
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ShowChosen();
        // While the list is down, CloseUp sends CBN_SELCHANGE once at the end, however many lines
        // were stepped through.
        if (!dropped) {
            Notify(CBN_SELCHANGE);
        }
    }

    void TypeAhead(WPARAM character) {
        // Control characters such as Return, Escape and Backspace also arrive as WM_CHAR and must
        // not start a search.
        if (character < 0x20) {
            return;
        }
        const char text[2] = {static_cast<char>(character), '\0'};
        // LB_FINDSTRING starts after the current line and wraps round, so typing the same letter
        // repeatedly goes through the lines that begin with it.
        const LRESULT found = SendMessageA(
            list, LB_FINDSTRING, static_cast<WPARAM>(SendMessageA(list, LB_GETCURSEL, 0, 0)),
            reinterpret_cast<LPARAM>(text));
        if (found >= 0) {
            ChooseByUser(found);
        }
    }

    // ---- Painting ----

    void Draw(HDC dc) override {
        // A disabled combo box asks for the colours of static text, so its field looks like the
        // read-only parts of the dialog.
        const HBRUSH brush = Colors(dc, Enabled() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
        RECT field = Field();
        DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        const RECT text = TextArea();
        FillRect(dc, &text, brush);
        if (kind != CBS_SIMPLE) {
            DrawDropButton(dc);
        }
        if (edit == nullptr) {
            DrawChosen(dc, text);
        }
    }

    void DrawDropButton(HDC dc) {
        const RECT button = Button();
        DrawButtonFace(dc, button, dropped, GetSysColorBrush(COLOR_3DFACE));
        RECT glyph = button;
        // The arrow moves one pixel right and down with the pressed look of the button.
        if (dropped) {
            OffsetRect(&glyph, 1, 1);
        }
        DrawArrow(dc, glyph, ArrowDirection::Down, kArrowGlyph,
                  GetSysColor(Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }

    // A drop-down list's field: the chosen line, highlighted while the combo box has the focus.
    void DrawChosen(HDC dc, const RECT& text) {
        RECT line = text;
        InflateRect(&line, -1, -1);
        // While the list is down it shows the current line itself, so the field gives up its
        // highlight.
        const bool highlighted = Focused() && !dropped;
        if (highlighted) {
            FillSystem(dc, line, COLOR_HIGHLIGHT);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        }
        const HGDIOBJ previous = UseFont(dc);
        RECT inner = line;
        inner.left += 2;
        DrawControlText(dc, Chosen(), inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                        Enabled());
        SelectObject(dc, previous);
        if (highlighted) {
            DrawFocusRect(dc, &line);
        }
    }

    const DWORD kind;
    // The height given at creation, kept because FitToField shrinks the window to the field;
    // DroppedRect still needs it for the list.
    const int requestedHeight;
    HWND edit = nullptr;
    HWND list = nullptr;
    bool dropped = false;
    bool settingField = false;
    // The list's line when it was last dropped, -1 for none; CloseUp restores it or compares
    // against it.
    LRESULT selectionAtDrop = -1;
};

}  // namespace

void ComboListEnded(HWND combo, bool chosen) {
    // The handle may belong to some other window: ControlOf then gives null, or the cast fails for
    // another kind of control, and the call does nothing.
    if (auto* control = dynamic_cast<ComboBoxControl*>(ControlOf(combo))) {
        control->ListEnded(chosen);
    }
}

LRESULT ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProcedure<ComboBoxControl>(window, message, wParam, lParam);
}

}  // namespace win::controls
