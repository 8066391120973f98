// The "ListBox" class (and "ComboLBox", the drop-down list of a combo box): lines of text, at
// most one of them selected, chosen by mouse (with capture) or by keys (arrows, Home, End, Page
// Up and Down, and a letter for the next line starting with it), scrolled with a scroll-bar
// control of its own when it has WS_VSCROLL. LBS_SORT keeps the lines sorted; with LBS_NOTIFY
// the parent hears LBN_SELCHANGE and LBN_DBLCLK of what the user does.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/combo_list.h"
#include "controls/control_base.h"
#include "controls/control_classes.h"
#include "controls/control_drawing.h"
#include "controls/control_procedure.h"
#include "controls/directory_listing.h"

namespace win::controls {

namespace {

// DrawEdge with EDGE_SUNKEN draws an edge two pixels thick, and the rows have to start just inside
// it.
constexpr int kBorder = 2;
constexpr int kTextIndent = 2;

// data is 0 until LB_SETITEMDATA sets it. It shares an element with the text, so it moves along
// when lines are inserted or removed.
struct Line {
    std::string text;
    UINT_PTR data = 0;
};

// Handle takes the window messages and passes those it has no case for to ListMessage, which
// answers the LB_ messages and leaves the rest to HandleCommon. The main state is lines, current
// (the selected index, or -1) and top (the first line shown). Mouse and keys end in Choose, which
// moves the selection, scrolls it into view and may tell the parent. Code that adds or removes
// lines corrects current itself and then calls Changed, which brings top back into range, repaints
// and updates the bar.
class ListBoxControl : public ControlBase {
  public:
    // WS_POPUP in the creation style decides whether this is a drop-down list, and that stays so
    // for the life of the object.
    ListBoxControl(HWND window, const CREATESTRUCTA& creation)
        : ControlBase(window), dropDown((static_cast<DWORD>(creation.style) & WS_POPUP) != 0) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE:
                // The bar is made without a size, and Relayout puts it in place. As a child of
                // this window it sends its WM_VSCROLL here. Without the style bar stays null,
                // which the code using it has to check.
                if ((Style() & WS_VSCROLL) != 0) {
                    bar = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT,
                                          0, 0, 0, 0, Self(), nullptr, nullptr, nullptr);
                }
                Relayout();
                return 0;
            case WM_SIZE:
            case WM_SETFONT: {
                // HandleCommon gets WM_SETFONT first, so that Relayout reads LineHeight() after
                // the font has changed.
                const LRESULT result =
                    message == WM_SETFONT ? HandleCommon(message, wParam, lParam) : 0;
                Relayout();
                return result;
            }
            case WM_MOUSEACTIVATE:
                // MA_NOACTIVATE lets the click through but leaves the active window as it is while
                // the list is dropped down.
                return dropDown ? MA_NOACTIVATE : HandleCommon(message, wParam, lParam);
            case WM_GETDLGCODE:
                // In a dialog, arrow keys and characters then come here instead of moving the
                // focus or picking a mnemonic.
                return DLGC_WANTARROWS | DLGC_WANTCHARS;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                // The selected line carries the focus rectangle, so it must be redrawn when the
                // focus comes or goes.
                InvalidateLine(current);
                Notify(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
                return 0;
            case WM_LBUTTONDOWN:
                Press(Point(lParam));
                return 0;
            case WM_LBUTTONDBLCLK:
                // The second press of a double click comes as this message instead of
                // WM_LBUTTONDOWN, so it has to do the work of a press as well.
                Press(Point(lParam));
                if (!dropDown && LineAt(Point(lParam)) >= 0) {
                    NotifyUser(LBN_DBLCLK);
                }
                return 0;
            case WM_MOUSEMOVE:
                // A drop-down list follows the pointer with no button held, as long as it has the
                // capture; a list box does so only between press and release.
                if (tracking || (dropDown && GetCapture() == Self())) {
                    Follow(Point(lParam));
                }
                return 0;
            case WM_LBUTTONUP:
                Release(Point(lParam));
                return 0;
            case WM_CAPTURECHANGED:
                // The capture can be lost in the middle of a drag; without this the selection
                // would go on following the pointer after it.
                tracking = false;
                return 0;
            case WM_KEYDOWN:
                Key(static_cast<int>(wParam));
                return 0;
            case WM_CHAR:
                TypeAhead(static_cast<char>(wParam));
                return 0;
            case WM_VSCROLL:
                Scrolled(LOWORD(wParam), HIWORD(wParam));
                return 0;
            case WM_PAINT:
                Paint();
                return 0;
            default:
                return ListMessage(message, wParam, lParam);
        }
    }

  private:
    LRESULT ListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        // Going through LONG keeps the low 32 bits with their sign, so a -1 that arrives as
        // 0xFFFFFFFF in a 64-bit WPARAM is still -1.
        const auto index = static_cast<int>(static_cast<LONG>(wParam));
        switch (message) {
            case LB_ADDSTRING:
                return Insert(Sorted() ? SortedPosition(TextArgument(lParam)) : Count(),
                              TextArgument(lParam));
            case LB_INSERTSTRING:
                // A negative index appends. The place asked for is used as it is, even with
                // LBS_SORT.
                return Insert(index < 0 ? Count() : index, TextArgument(lParam));
            case LB_DELETESTRING:
                return Delete(index);
            case LB_RESETCONTENT:
                lines.clear();
                current = -1;
                top = 0;
                Changed();
                return LB_OKAY;
            case LB_GETCOUNT:
                return Count();
            case LB_SETCURSEL:
                // A negative index clears the selection, and the answer is then LB_ERR although it
                // worked. Choose gets false, so the parent is not told of a change the program
                // made.
                if (index >= Count()) {
                    return LB_ERR;
                }
                Choose(index, false);
                return index < 0 ? LB_ERR : index;
            case LB_GETCURSEL:
                return current;
            case LB_GETSEL:
                return Valid(index) ? (index == current ? 1 : 0) : LB_ERR;
            // The caret and the selection are one here, so setting the caret index selects that
            // line.
            case LB_GETCARETINDEX:
                return current;
            case LB_SETCARETINDEX:
                return Valid(index) ? (Choose(index, false), LB_OKAY) : LB_ERR;
            case LB_GETTEXT:
                return CopyLine(index, reinterpret_cast<char*>(lParam));
            case LB_GETTEXTLEN:
                return Valid(index) ? static_cast<LRESULT>(At(index).text.size()) : LB_ERR;
            case LB_FINDSTRING:
                return Find(index, TextArgument(lParam), false);
            case LB_FINDSTRINGEXACT:
                return Find(index, TextArgument(lParam), true);
            case LB_SELECTSTRING: {
                const int found = Find(index, TextArgument(lParam), false);
                // LB_ERR is negative, so when nothing matches the selection stays as it was.
                if (found >= 0) {
                    Choose(found, false);
                }
                return found;
            }
            case LB_GETTOPINDEX:
                return top;
            case LB_SETTOPINDEX:
                // Index 0 is accepted for an empty list, where Valid would refuse it.
                if (!Valid(index) && !(index == 0 && lines.empty())) {
                    return LB_ERR;
                }
                ScrollTo(index);
                return LB_OKAY;
            case LB_GETITEMHEIGHT:
                return ItemHeight();
            case LB_GETITEMRECT:
                // The rectangle is reckoned from top, so that of a line scrolled out of view lies
                // outside area.
                if (!Valid(index) || lParam == 0) {
                    return LB_ERR;
                }
                *reinterpret_cast<RECT*>(lParam) = LineRect(index);
                return 1;
            case LB_GETITEMDATA:
                return Valid(index) ? static_cast<LRESULT>(At(index).data) : LB_ERR;
            case LB_SETITEMDATA:
                if (!Valid(index)) {
                    return LB_ERR;
                }
                lines[static_cast<std::size_t>(index)].data = static_cast<UINT_PTR>(lParam);
                return LB_OKAY;
            case LB_DIR:
                return AddDirectory(reinterpret_cast<const char*>(lParam),
                                    static_cast<UINT>(wParam));
            default:
                return HandleCommon(message, wParam, lParam);
        }
    }

    // ---- Lines ----

    static std::string TextArgument(LPARAM lParam) {
        return lParam != 0 ? std::string(reinterpret_cast<const char*>(lParam)) : std::string();
    }

    int Count() const { return static_cast<int>(lines.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const Line& At(int index) const { return lines[static_cast<std::size_t>(index)]; }
    bool Sorted() const { return (Style() & LBS_SORT) != 0; }

    // Case does not count, and a new line goes after its equals: "b" added to "a", "B", "c" gets
    // index 2. The binary search needs the lines to be in this order already.
    int SortedPosition(const std::string& text) const {
        const auto after = std::upper_bound(
            lines.begin(), lines.end(), text, [](const std::string& value, const Line& line) {
                return strcasecmp(value.c_str(), line.text.c_str()) < 0;
            });
        return static_cast<int>(after - lines.begin());
    }

    // index may equal Count(), which appends, but callers must not pass a negative one. A
    // selection at or after index moves on by one so that the same line stays selected: with
    // current 2, inserting at 2 makes it 3.
    LRESULT Insert(int index, std::string text) {
        if (index > Count()) {
            return LB_ERR;
        }
        lines.insert(lines.begin() + index, Line{std::move(text), 0});
        if (current >= index) {
            ++current;
        }
        Changed();
        return index;
    }

    LRESULT Delete(int index) {
        if (!Valid(index)) {
            return LB_ERR;
        }
        lines.erase(lines.begin() + index);
        if (current == index) {
            current = -1;
        } else if (current > index) {
            --current;
        }
        Changed();
        return Count();
    }

    // buffer needs room for the length LB_GETTEXTLEN gives plus one byte: the closing null is
    // copied too, though the result does not count it.
    LRESULT CopyLine(int index, char* buffer) const {
        if (!Valid(index) || buffer == nullptr) {
            return LB_ERR;
        }
        const std::string& text = At(index).text;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }

    // The first line after start (wrapping round; -1: from the top) that begins with text, or
    // that is text when exact; case does not matter.
    int Find(int start, const std::string& text, bool exact) const {
        const int count = Count();
        if (count == 0) {
            return LB_ERR;
        }
        // The line at start is tried last. With 3 lines and start 2, first is 3, and the modulo
        // makes the order 0, 1, 2.
        const int first = start < 0 || start >= count ? 0 : start + 1;
        for (int step = 0; step < count; ++step) {
            const int index = (first + step) % count;
            const std::string& line = At(index).text;
            const bool matches = exact ? strcasecmp(line.c_str(), text.c_str()) == 0
                                       : strncasecmp(line.c_str(), text.c_str(), text.size()) == 0;
            if (matches) {
                return index;
            }
        }
        return LB_ERR;
    }

    LRESULT AddDirectory(const char* pattern, UINT attributes) {
        // Stays LB_ERR when ListDirectory yields no names; otherwise the result is that of the
        // last insertion.
        LRESULT last = LB_ERR;
        for (std::string& name : ListDirectory(pattern, attributes)) {
            last = Insert(Sorted() ? SortedPosition(name) : Count(), std::move(name));
        }
        return last;
    }

    // ---- Selection ----

    void Choose(int index, bool byUser) {
        // An index out of range stands for no selection. Choosing what is already selected stops
        // here, so it neither repaints nor notifies.
        index = Valid(index) ? index : -1;
        if (index == current) {
            return;
        }
        // This has to come before current and top change, while LineRect still gives the place
        // where the old line is on the screen.
        InvalidateLine(current);
        current = index;
        InvalidateLine(current);
        if (current >= 0) {
            ScrollIntoView(current);
        }
        // The parent is told last, so that if it asks for LB_GETCURSEL in its handler it gets the
        // new line.
        if (byUser) {
            NotifyUser(LBN_SELCHANGE);
        }
    }

    void NotifyUser(WORD code) const {
        if ((Style() & LBS_NOTIFY) != 0) {
            Notify(code);
        }
    }

    void Key(int key) {
        if (lines.empty()) {
            return;
        }
        // A page is one row less than fits, so one line stays in view across the move: 8 full rows
        // page by 7.
        const int page = std::max(FullRows() - 1, 1);
        // With nothing selected, paging counts from the top line, while Up and Down select the top
        // line itself.
        const int from = current < 0 ? top : current;
        int target = from;
        switch (key) {
            case VK_UP:
                target = current < 0 ? top : from - 1;
                break;
            case VK_DOWN:
                target = current < 0 ? top : from + 1;
                break;
            case VK_PRIOR:
                target = from - page;
                break;
            case VK_NEXT:
                target = from + page;
                break;
            case VK_HOME:
                target = 0;
                break;
            case VK_END:
                target = Count() - 1;
                break;
            default:
                return;
        }
        // A move past either end stops at the first or last line; if that is selected already,
        // Choose does nothing.
        Choose(std::clamp(target, 0, Count() - 1), true);
    }

    void TypeAhead(char character) {
        // Enter, Tab, Escape and other control characters come as WM_CHAR too and are not searched
        // for. The cast keeps bytes from 0x80 up from counting as negative where char is signed.
        if (static_cast<unsigned char>(character) < 0x20) {
            return;
        }
        // The search begins after current, so typing a letter again steps through the lines that
        // start with it and wraps round.
        const int found = Find(current, std::string(1, character), false);
        if (found >= 0) {
            Choose(found, true);
        }
    }

    // ---- Mouse ----

    static POINT Point(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

    // Gives -1 on the border, on the bar and in the space below the last line. With top 5, rows 16
    // high and a point 40 below area.top, the index is 5 + 40 / 16 = 7.
    int LineAt(POINT point) const {
        if (PtInRect(&area, point) == FALSE) {
            return -1;
        }
        const int index = top + (point.y - area.top) / ItemHeight();
        return Valid(index) ? index : -1;
    }

    void Press(POINT point) {
        // Presses outside the window arrive here through the capture. A press on a line of a
        // drop-down list does nothing yet, as Release makes the choice.
        if (dropDown) {
            // A click outside the list closes it; one on its scroll bar scrolls it.
            const RECT client = Client();
            if (PtInRect(&client, point) == FALSE) {
                ComboListEnded(Listener(), false);
            } else if (PtInRect(&area, point) == FALSE && bar != nullptr) {
                ForwardToBar(point);
            }
            return;
        }
        if (!Focused()) {
            SetFocus(Self());
        }
        // SetFocus sends messages before it returns, and code that runs in answer may destroy this
        // window.
        if (!IsWindow(Self())) {
            return;
        }
        SetCapture(Self());
        tracking = true;
        Follow(point);
    }

    // The bar expects the point in its own client coordinates. The capture is given up first so
    // that the bar can take it for a drag; Scrolled takes it back at SB_ENDSCROLL.
    void ForwardToBar(POINT point) {
        MapWindowPoints(Self(), bar, &point, 1);
        ReleaseCapture();
        SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    }

    // The line under the pointer becomes the selection; beyond the top or the bottom the list
    // scrolls a line towards it.
    void Follow(POINT point) {
        if (lines.empty()) {
            return;
        }
        int index = LineAt(point);
        if (index < 0) {
            if (point.y < area.top) {
                index = std::max(top - 1, 0);
            } else if (point.y >= area.bottom) {
                index = std::min(top + FullRows(), Count() - 1);
            } else if (point.y >= area.top) {
                // The pointer is beside the rows or below the last line, so its height alone picks
                // the line.
                index = std::min(top + (point.y - area.top) / ItemHeight(), Count() - 1);
            }
        }
        // While the pointer passes over a drop-down list, no LBN_SELCHANGE goes out; letting go on
        // a line reports the choice through ComboListEnded.
        Choose(index, !dropDown);
    }

    // Letting go away from the lines leaves a drop-down list open. For a list box, tracking is
    // cleared first because ReleaseCapture sends WM_CAPTURECHANGED back here.
    void Release(POINT point) {
        if (dropDown) {
            if (LineAt(point) >= 0) {
                ComboListEnded(Listener(), true);
            }
            return;
        }
        if (tracking) {
            tracking = false;
            ReleaseCapture();
        }
    }

    // ---- Layout and scrolling ----

    int ItemHeight() const { return std::max(itemHeight, 1); }

    // Counts rows that fit whole, so 70 pixels with rows of 16 give 4. The least is 1, which keeps
    // the scrolling sums valid in a very low window.
    int FullRows() const { return std::max((area.bottom - area.top) / ItemHeight(), 1); }

    RECT LineRect(int index) const {
        const int y = area.top + (index - top) * ItemHeight();
        return RECT{area.left, y, area.right, y + ItemHeight()};
    }

    bool HasBorder() const {
        return (Style() & WS_BORDER) != 0 ||
               (static_cast<DWORD>(GetWindowLongA(Self(), GWL_EXSTYLE)) & WS_EX_CLIENTEDGE) != 0;
    }

    // Sets area to the client area less border and bar. With a client 100 wide, a border of 2 and
    // a bar of 17, inside runs from 2 to 98, the rows get 2 to 81 and the bar 81 to 98.
    void Relayout() {
        itemHeight = std::max(LineHeight(), 1);
        RECT inside = Client();
        if (HasBorder()) {
            // A drop-down list has a plain black line around it, a list box a sunken edge.
            const int border = dropDown ? 1 : kBorder;
            InflateRect(&inside, -border, -border);
        }
        area = inside;
        if (bar != nullptr) {
            area.right = std::max(area.left, area.right - GetSystemMetrics(SM_CXVSCROLL));
            MoveWindow(bar, area.right, inside.top, inside.right - area.right,
                       inside.bottom - inside.top, TRUE);
        }
        Changed();
    }

    // Scrolls no further than needed: a line above becomes the top row, a line below the last full
    // row.
    void ScrollIntoView(int index) {
        if (index < top) {
            ScrollTo(index);
        } else if (index >= top + FullRows()) {
            ScrollTo(index - FullRows() + 1);
        }
    }

    // top stops where the last line fills the last full row: 10 lines and 4 rows allow at most 6,
    // and a list that fits stays at 0. Callers may therefore pass values out of range.
    void ScrollTo(int index) {
        index = std::clamp(index, 0, std::max(Count() - FullRows(), 0));
        if (index != top) {
            top = index;
            InvalidateRect(Self(), &area, FALSE);
            UpdateBar();
        }
    }

    void Scrolled(WORD code, WORD thumb) {
        const int page = std::max(FullRows() - 1, 1);
        switch (code) {
            case SB_LINEUP:
                ScrollTo(top - 1);
                break;
            case SB_LINEDOWN:
                ScrollTo(top + 1);
                break;
            case SB_PAGEUP:
                ScrollTo(top - page);
                break;
            case SB_PAGEDOWN:
                ScrollTo(top + page);
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                ScrollTo(thumb);
                break;
            case SB_TOP:
                ScrollTo(0);
                break;
            case SB_BOTTOM:
                // Count() lies past the limit, and ScrollTo brings it back to the last page.
                ScrollTo(Count());
                break;
            case SB_ENDSCROLL:
                // A drop-down list takes the mouse back from its scroll bar.
                if (dropDown && IsWindowVisible(Self()) != FALSE) {
                    SetCapture(Self());
                }
                break;
            default:
                break;
        }
    }

    void UpdateBar() {
        if (bar != nullptr) {
            // With a range up to Count() - 1 and a page of FullRows(), the bar ends at the same
            // position as ScrollTo: 10 lines and 4 rows give 9 - 4 + 1 = 6.
            SCROLLINFO info{
                sizeof info, SIF_ALL, 0, std::max(Count() - 1, 0), static_cast<UINT>(FullRows()),
                top,         0};
            SetScrollInfo(bar, SB_CTL, &info, TRUE);
        }
    }

    // Fewer lines or a taller window can leave top too far down: at top 6 with 10 lines and 4
    // rows, deleting a line makes it 5.
    void Changed() {
        top = std::clamp(top, 0, std::max(Count() - FullRows(), 0));
        InvalidateRect(Self(), &area, FALSE);
        UpdateBar();
    }

    void InvalidateLine(int index) const {
        if (Valid(index)) {
            const RECT rect = LineRect(index);
            InvalidateRect(Self(), &rect, FALSE);
        }
    }

    // ---- Painting ----

    void Draw(HDC dc) override {
        const HBRUSH brush = Colors(dc, WM_CTLCOLORLISTBOX);
        RECT inside = Client();
        if (HasBorder()) {
            if (dropDown) {
                FrameRect(dc, &inside, GetSysColorBrush(COLOR_WINDOWFRAME));
            } else {
                DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT);
            }
        }
        FillRect(dc, &area, brush);
        if (!Enabled()) {
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        const HGDIOBJ previous = UseFont(dc);
        // The last row may fit only in part and a text may be wider than the list; clipping keeps
        // both off the border and the bar.
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        for (int index = top; index < Count(); ++index) {
            const RECT rect = LineRect(index);
            if (rect.top >= area.bottom) {
                break;
            }
            DrawLine(dc, index, rect);
        }
        SelectObject(dc, previous);
    }

    void DrawLine(HDC dc, int index, const RECT& rect) {
        const std::string& text = At(index).text;
        const bool selected = index == current;
        COLORREF textColor = 0;
        COLORREF backColor = 0;
        if (selected) {
            FillSystem(dc, rect, COLOR_HIGHLIGHT);
            // The former colours are put back below, because the lines after this one are drawn
            // with the same dc.
            textColor = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            backColor = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        }
        TextOutA(dc, rect.left + kTextIndent, rect.top, text.c_str(),
                 static_cast<int>(text.size()));
        if (selected) {
            SetTextColor(dc, textColor);
            SetBkColor(dc, backColor);
        }
        if (selected && Focused()) {
            DrawFocusRect(dc, &rect);
        }
    }

    const bool dropDown;
    std::vector<Line> lines;
    int current = -1;
    int top = 0;
    int itemHeight = 1;
    // True from a press in a list box until the button is let go or the capture is lost; a
    // drop-down list goes by GetCapture() instead.
    bool tracking = false;
    RECT area{};
    HWND bar = nullptr;
};

}  // namespace

LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProcedure<ListBoxControl>(window, message, wParam, lParam);
}

}  // namespace win::controls
