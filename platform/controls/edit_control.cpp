// The "Edit" class: single-line and multi-line (ES_MULTILINE) text fields with a caret,
// selection by mouse drag and Shift with the cursor keys, the clipboard keys, a limit, the
// modified flag, and, for multi-line ones, their text in a movable memory block that
// EM_GETHANDLE hands out and EM_SETHANDLE replaces. A multi-line field with WS_VSCROLL or
// WS_HSCROLL holds scroll-bar controls of its own along its right and bottom edges.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "controls/clipboard_text.h"
#include "controls/control_base.h"
#include "controls/control_classes.h"
#include "controls/control_drawing.h"
#include "controls/control_procedure.h"
#include "controls/edit_text.h"
#include "strings/bounded_copy.h"
#include "win/kernel.h"

namespace win::controls {

namespace {

// Only text put in through ReplaceSelection is held to the limit; WM_SETTEXT and EM_SETHANDLE can
// bring in more.
constexpr std::size_t kDefaultLimit = 30000;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;
// Must equal the width of the two rings DrawEdge draws for EDGE_SUNKEN, because Relayout places
// the text area by this number while Draw takes the edge's own adjusted rectangle.
constexpr int kBorder = 2;
constexpr int kMargin = 1;
constexpr char kDefaultPasswordChar = '*';

// Cursor keys and the mouse move the selection through Select, edits go through ReplaceSelection,
// and scrolling goes through ScrollTo. After the text or the layout changes, Reformatted must run:
// it snaps anchor and caret to valid positions, clamps the first line and renews the known width.
// The parent hears of changes through Notify and may destroy the window while it does;
// ControlProcedure keeps this object alive until its outermost handler has returned.
class EditControl : public ControlBase {
  public:
    // multiLine is declared before passwordChar and is therefore set first; the password choice
    // reads it, so ES_PASSWORD has no effect on a multi-line field.
    EditControl(HWND window, const CREATESTRUCTA& creation)
        : ControlBase(window),
          multiLine((static_cast<DWORD>(creation.style) & ES_MULTILINE) != 0),
          passwordChar(!multiLine && (static_cast<DWORD>(creation.style) & ES_PASSWORD) != 0
                           ? kDefaultPasswordChar
                           : '\0') {
        // An integer resource name is a number and not the address of a string, so it must not be
        // read as text.
        if (creation.lpszName != nullptr && !IS_INTRESOURCE(creation.lpszName)) {
            text.Assign(creation.lpszName);
        }
    }

    // Frees whichever block is held at the end, be it one made by HandOutBlock or one adopted by
    // TakeBlock.
    ~EditControl() override {
        if (block != nullptr) {
            LocalFree(block);
        }
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE:
                // The order counts: MakeScrollBars creates the bars with no size, and Relayout
                // then gives them their places.
                inCombo = ParentIsComboBox();
                MakeScrollBars();
                Relayout();
                return 0;
            case WM_SIZE:
                Relayout();
                return 0;
            case WM_GETDLGCODE:
                return DialogCode(reinterpret_cast<const MSG*>(lParam));
            case WM_SETTEXT:
                SetWholeText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
                return TRUE;
            case WM_GETTEXT:
                return CopyText(wParam, reinterpret_cast<char*>(lParam));
            case WM_GETTEXTLENGTH:
                return static_cast<LRESULT>(text.Length());
            case WM_SETFONT: {
                // The common handler sees the new font first; Relayout then measures lines and
                // widths again, as the old figures no longer hold.
                const LRESULT result = HandleCommon(message, wParam, lParam);
                Relayout();
                return result;
            }
            case WM_SETFOCUS:
                GainFocus();
                return 0;
            case WM_KILLFOCUS:
                LoseFocus();
                return 0;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                // Tested for both key messages, so that Alt+Down, which arrives as WM_SYSKEYDOWN,
                // reaches the combo box as well.
                if (inCombo && IsComboKey(static_cast<int>(wParam))) {
                    return SendMessageA(GetParent(Self()), message, wParam, lParam);
                }
                if (message == WM_SYSKEYDOWN) {
                    return HandleCommon(message, wParam, lParam);
                }
                Key(static_cast<int>(wParam));
                return 0;
            case WM_CHAR:
                Character(static_cast<char>(wParam));
                return 0;
            case WM_LBUTTONDOWN:
                Press(lParam, (wParam & MK_SHIFT) != 0);
                return 0;
            case WM_LBUTTONDBLCLK:
                SelectWordAt(lParam);
                return 0;
            case WM_MOUSEMOVE:
                // Moves also arrive with no button down; selecting tells that a drag began in
                // Press.
                if (selecting) {
                    Extend(PositionAt(lParam));
                }
                return 0;
            case WM_LBUTTONUP:
                if (selecting) {
                    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this
                    // procedure.
                    selecting = false;
                    ReleaseCapture();
                }
                return 0;
            case WM_CAPTURECHANGED:
                // Another window can take the capture in the middle of a drag. The button's
                // release may then go elsewhere, so the drag has to end here.
                selecting = false;
                return 0;
            case WM_VSCROLL:
            case WM_HSCROLL:
                // The field's own scroll bars are its children and report to it as their parent:
                // the action in the low word, the thumb position in the high word.
                Scrolled(message == WM_VSCROLL, LOWORD(wParam), HIWORD(wParam));
                return 0;
            case WM_PAINT:
                Paint();
                return 0;
            default:
                return EditMessage(message, wParam, lParam);
        }
    }

  private:
    // ---- The EM_ messages ----

    LRESULT EditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case EM_GETSEL:
                return GetSelection(reinterpret_cast<DWORD*>(wParam),
                                    reinterpret_cast<DWORD*>(lParam));
            case EM_SETSEL:
                SetSelection(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
                return 0;
            case EM_REPLACESEL:
                ReplaceSelection(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
                return 0;
            case EM_GETLINECOUNT:
                return text.LineCount();
            case EM_LINEINDEX:
                return LineIndex(static_cast<LONG>(wParam));
            case EM_LINELENGTH:
                return LineLength(static_cast<LONG>(wParam));
            case EM_LINEFROMCHAR:
                // A negative position asks for the line the caret is on.
                return static_cast<LONG>(wParam) < 0
                           ? text.LineOf(caret)
                           : text.LineOf(static_cast<std::size_t>(wParam));
            case EM_GETLINE:
                return GetLine(static_cast<LONG>(wParam), reinterpret_cast<char*>(lParam));
            case EM_LIMITTEXT:
                // Zero lifts the limit to the largest value. A limit below the present length cuts
                // nothing; it only leaves no room for more.
                limit = wParam == 0 ? kLargestLimit : std::min<std::size_t>(wParam, kLargestLimit);
                return 0;
            case EM_GETLIMITTEXT:
                return static_cast<LRESULT>(limit);
            case EM_GETMODIFY:
                return modified ? TRUE : FALSE;
            case EM_SETMODIFY:
                modified = wParam != 0;
                return 0;
            case EM_SCROLLCARET:
                ScrollToCaret();
                return TRUE;
            case EM_GETHANDLE:
                return reinterpret_cast<LRESULT>(HandOutBlock());
            case EM_SETHANDLE:
                TakeBlock(reinterpret_cast<HLOCAL>(wParam));
                return 0;
            case EM_GETFIRSTVISIBLELINE:
                return multiLine ? firstLine : 0;
            case EM_LINESCROLL:
                // lParam counts lines and wParam characters, which the average width turns into
                // pixels: 3 characters at 7 pixels move xOffset by 21.
                ScrollTo(firstLine + static_cast<int>(static_cast<LONG>(lParam)),
                         xOffset + static_cast<int>(static_cast<LONG>(wParam)) * AverageWidth());
                return TRUE;
            case EM_SCROLL:
                Scrolled(true, LOWORD(wParam), 0);
                return TRUE;
            case EM_SETREADONLY:
                // The style bit is the only record of the read-only state, and ReadOnly looks it
                // up at each use. The repaint is needed because Draw asks for other colours then.
                SetWindowLongA(Self(), GWL_STYLE,
                               static_cast<LONG>(wParam != 0 ? Style() | ES_READONLY
                                                             : Style() & ~ES_READONLY));
                Invalidate();
                return TRUE;
            case EM_SETPASSWORDCHAR:
                if (!multiLine) {
                    // Zero shows the plain text again. The mask character has a width of its own,
                    // so the layout and the widest line are worked out anew.
                    passwordChar = static_cast<char>(wParam);
                    Relayout();
                }
                return 0;
            case EM_GETPASSWORDCHAR:
                return static_cast<unsigned char>(passwordChar);
            case EM_GETRECT:
                if (lParam != 0) {
                    *reinterpret_cast<RECT*>(lParam) = textArea;
                }
                return 0;
            case EM_CANUNDO:
            case EM_UNDO:
                return FALSE;
            case EM_EMPTYUNDOBUFFER:
                return 0;
            default:
                return HandleCommon(message, wParam, lParam);
        }
    }

    bool ParentIsComboBox() const {
        // Sixteen bytes hold "ComboBox" and its terminator; a longer class name is cut short and
        // still cannot match. Case is ignored, as it is in window class names.
        char name[16] = {};
        GetClassNameA(GetParent(Self()), name, sizeof name);
        return strcasecmp(name, "ComboBox") == 0;
    }

    // The keys a combo box's field leaves to its combo box: opening, closing and stepping
    // through the list.
    static bool IsComboKey(int key) {
        return key == VK_UP || key == VK_DOWN || key == VK_F4 || key == VK_RETURN ||
               key == VK_ESCAPE;
    }

    LRESULT DialogCode(const MSG* message) const {
        // Tab is not asked for, so in a dialog it goes on moving the focus.
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (inCombo && SendMessageA(GetParent(Self()), CB_GETDROPPEDSTATE, 0, 0) != 0) {
            // Enter and Escape close an open list rather than the dialog.
            code |= DLGC_WANTALLKEYS;
        }
        // message is null when no particular key is being asked about. With ES_WANTRETURN,
        // claiming Enter makes it a line break here, where the dialog would otherwise press its
        // default button.
        if (multiLine && message != nullptr && (Style() & ES_WANTRETURN) != 0 &&
            (message->message == WM_KEYDOWN || message->message == WM_CHAR) &&
            (message->wParam == VK_RETURN || message->wParam == '\r')) {
            code |= DLGC_WANTALLKEYS;
        }
        return code;
    }

    LRESULT CopyText(WPARAM size, char* out) const {
        return static_cast<LRESULT>(strings::CopyBounded(text.Text(), out, size));
    }

    LRESULT GetSelection(DWORD* start, DWORD* end) const {
        // The caret can stand before the anchor after a backward selection, so the ends are put in
        // order first. A selection from 3 to 7 is returned as 0x00070003.
        const std::size_t first = std::min(anchor, caret);
        const std::size_t last = std::max(anchor, caret);
        if (start != nullptr) {
            *start = static_cast<DWORD>(first);
        }
        if (end != nullptr) {
            *end = static_cast<DWORD>(last);
        }
        // A 16-bit half cannot hold a position above 65535. The result is -1 then, while start and
        // end have already received the full values.
        if (last > 0xFFFF) {
            return -1;
        }
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(first), static_cast<WORD>(last)));
    }

    // start -1 takes the selection away (the caret stays); end -1 means the end of the text.
    void SetSelection(LONG start, LONG end) {
        if (start < 0) {
            Select(caret, caret);
            return;
        }
        // A start of 0 with an end of -1 selects everything and leaves the caret at the end. Ends
        // in reverse order are not swapped: the anchor then lies after the caret.
        const std::size_t last = end < 0 ? text.Length() : static_cast<std::size_t>(end);
        Select(text.Snap(static_cast<std::size_t>(start)), text.Snap(last));
    }

    LRESULT LineIndex(LONG line) const {
        if (line < 0) {
            return static_cast<LRESULT>(text.LineStart(text.LineOf(caret)));
        }
        // A line past the last gives -1, which cannot be mistaken for a position.
        return line < text.LineCount() ? static_cast<LRESULT>(text.LineStart(line)) : -1;
    }

    // A position's line length; -1 asks for the characters left unselected on the lines the
    // selection touches.
    LRESULT LineLength(LONG position) const {
        if (position >= 0) {
            return static_cast<LRESULT>(
                text.LineLength(text.LineOf(static_cast<std::size_t>(position))));
        }
        const std::size_t first = std::min(anchor, caret);
        const std::size_t last = std::max(anchor, caret);
        const int firstLineOf = text.LineOf(first);
        const int lastLineOf = text.LineOf(last);
        // With 2 to 5 selected in a line of 11 characters, before is 2 and after is 6, so the
        // answer is 8.
        const std::size_t before = first - text.LineStart(firstLineOf);
        const std::size_t lastEnd = text.LineStart(lastLineOf) + text.LineLength(lastLineOf);
        // The comparison guards an unsigned subtraction, which would wrap to a huge number if the
        // selection ended past the text of its line.
        const std::size_t after = lastEnd > last ? lastEnd - last : 0;
        return static_cast<LRESULT>(before + after);
    }

    // The buffer's first WORD holds its room; the line goes in without a terminator.
    LRESULT GetLine(LONG line, char* buffer) const {
        // A single-line field answers with its one line for any number that is not negative.
        if (buffer == nullptr || line < 0 || (multiLine && line >= text.LineCount())) {
            return 0;
        }
        WORD room = 0;
        // Read before the line overwrites it, and with memcpy because a character buffer need not
        // be aligned for a WORD.
        std::memcpy(&room, buffer, sizeof room);
        const std::string_view chosen = text.Line(multiLine ? static_cast<int>(line) : 0);
        const std::size_t count = std::min<std::size_t>(chosen.size(), room);
        std::memcpy(buffer, chosen.data(), count);
        return static_cast<LRESULT>(count);
    }

    // ---- The memory block ----

    // The block holds the text and its terminator; it only grows, so a block taken with
    // EM_SETHANDLE keeps its size while the text fits.
    HLOCAL HandOutBlock() {
        if (!multiLine) {
            return nullptr;
        }
        // One byte more than the text, for the terminator.
        const std::size_t needed = text.Length() + 1;
        // A block its giver freed (and never replaced) is no block any more.
        if (block != nullptr && LocalSize(block) == 0) {
            LocalFree(block);
            block = nullptr;
        }
        if (block == nullptr) {
            block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, needed);
        } else if (LocalSize(block) < needed &&
                   LocalReAlloc(block, needed, LMEM_MOVEABLE) == nullptr) {
            // Growing failed, which leaves the old block valid but too small. Going on would copy
            // past its end.
            return block;
        }
        // Movable memory has a dependable address only while it is locked, so the block is locked
        // just for the copy and handed out unlocked.
        auto* bytes = static_cast<char*>(LocalLock(block));
        if (bytes != nullptr) {
            // Typing changes only text, not the block. The block catches up here, at the next
            // EM_GETHANDLE.
            std::memcpy(bytes, text.Text().data(), text.Length());
            bytes[text.Length()] = '\0';
            LocalUnlock(block);
        }
        return block;
    }

    // The control owns the new block from now on; the old one is its giver's to free.
    void TakeBlock(HLOCAL newBlock) {
        // LocalSize also returns 0 when it fails, so a bad handle leaves the present text and
        // block as they are.
        const std::size_t size = LocalSize(newBlock);
        if (!multiLine || size == 0) {
            return;
        }
        const auto* bytes = static_cast<const char*>(LocalLock(newBlock));
        if (bytes == nullptr) {
            return;
        }
        // The search for a terminator stops at the block's size: a block filled to its last byte
        // without one is taken whole, and nothing beyond it is read.
        const std::size_t length = strnlen(bytes, size);
        // Copied while the block is locked, since its address need not hold after LocalUnlock.
        std::string adopted(bytes, length);
        LocalUnlock(newBlock);
        block = newBlock;
        text.Assign(std::move(adopted));
        modified = false;
        firstLine = 0;
        xOffset = 0;
        anchor = caret = 0;
        Reformatted();
    }

    // ---- Changing the text ----

    void SetWholeText(const char* newText) {
        // A text set as a whole counts as unmodified and puts the caret at its start. Only a
        // single-line field tells its parent about it: EN_UPDATE before the layout is renewed,
        // EN_CHANGE after.
        text.Assign(newText);
        anchor = caret = 0;
        firstLine = 0;
        xOffset = 0;
        modified = false;
        if (!multiLine) {
            Notify(EN_UPDATE);
        }
        Reformatted();
        if (!multiLine) {
            Notify(EN_CHANGE);
        }
    }

    std::string Filtered(std::string_view insert) const {
        std::string result(insert);
        if (!multiLine) {
            // One line only: the rest of a pasted text stays out.
            const std::size_t lineBreak = result.find_first_of("\r\n");
            if (lineBreak != std::string::npos) {
                result.resize(lineBreak);
            }
        }
        const DWORD style = Style();
        for (char& character : result) {
            // toupper and tolower need values in the range of unsigned char. Where char is signed,
            // a letter above 0x7F would reach them as a negative number.
            const auto byte = static_cast<unsigned char>(character);
            if ((style & ES_UPPERCASE) != 0) {
                character = static_cast<char>(std::toupper(byte));
            } else if ((style & ES_LOWERCASE) != 0) {
                character = static_cast<char>(std::tolower(byte));
            }
        }
        return result;
    }

    // Replaces the selection, within the limit (and, for a single-line field without
    // ES_AUTOHSCROLL, within its width); EN_MAXTEXT when the insert had to be cut.
    void ReplaceSelection(std::string_view insert) {
        // The read-only state is tested by the callers that handle keys and the clipboard, not
        // here, so EM_REPLACESEL also changes a read-only field.
        std::string wanted = Filtered(insert);
        const std::size_t first = std::min(anchor, caret);
        const std::size_t last = std::max(anchor, caret);
        // The selected characters make room for new ones. With a limit of 10, a text of 8 and 3 of
        // them selected, kept is 5 and room is 5, so an insert of 7 loses 2.
        const std::size_t kept = text.Length() - (last - first);
        const std::size_t room = limit > kept ? limit - kept : 0;
        bool cut = false;
        if (wanted.size() > room) {
            wanted.resize(room);
            cut = true;
        }
        if (!multiLine && (Style() & ES_AUTOHSCROLL) == 0) {
            // Characters come off the end until the rest fits. An empty insert ends the loop at
            // once, so the width cannot hold up a deletion.
            while (!wanted.empty() && !FitsWidth(first, last, wanted)) {
                wanted.pop_back();
                cut = true;
            }
        }
        // With nothing to remove and nothing to put in, the text is not marked as modified and no
        // change is announced. If the whole insert was cut away, EN_MAXTEXT still says so.
        if (wanted.empty() && first == last) {
            if (cut) {
                Notify(EN_MAXTEXT);
            }
            return;
        }
        // The widest line stays known when no line can have become narrower than it (characters
        // put into a line, or lines replaced that were narrower): then only the lines put in
        // can be wider, and a long text is not measured anew at every key.
        const int widestBefore = widestLine;
        // Only a line feed is looked for, as without one the insert stays within a single line and
        // can only lengthen it.
        const bool onlyWidened = first == last && wanted.find('\n') == std::string::npos;
        // The test must run before Replace, while the old lines can still be measured. It asks for
        // strictly narrower lines: one of equal width could be the widest line itself, and its
        // loss would leave the kept number too large.
        const bool widestUntouched =
            widestBefore >= 0 &&
            (onlyWidened || WidestOf(text.LineOf(first), text.LineOf(last)) < widestBefore);
        text.Replace(first, last, wanted);
        // The caret ends up behind the insert, so the lines from first to anchor are just those
        // that received new text.
        anchor = caret = first + wanted.size();
        modified = true;
        // With 200 known and replaced lines of at most 120, a new line of 230 makes the widest
        // 230, while one of 150 leaves it at 200. A value of -1 has it measured again when needed.
        Changed(widestUntouched
                    ? std::max(widestBefore, WidestOf(text.LineOf(first), text.LineOf(anchor)))
                    : -1);
        if (cut) {
            Notify(EN_MAXTEXT);
        }
    }

    // Builds the whole text as it would be after the insert and measures it as shown, so a
    // password field is judged by its mask characters.
    bool FitsWidth(std::size_t first, std::size_t last, const std::string& insert) {
        std::string result = text.Text();
        result.replace(first, last - first, insert);
        const std::string shown = Shown(result);
        // The last pixel is kept free for the caret, which GainFocus makes one pixel wide.
        return TextWidth(shown.c_str(), static_cast<int>(shown.size())) <=
               textArea.right - textArea.left - 1;
    }

    void DeleteRange(std::size_t first, std::size_t last) {
        if (first == last || ReadOnly()) {
            return;
        }
        // The range is made the selection, so that ReplaceSelection removes it with the same
        // bookkeeping and notifications as any other edit.
        anchor = first;
        caret = last;
        ReplaceSelection("");
    }

    // EN_UPDATE before the new text shows, EN_CHANGE after. widest is the widest line of the
    // new text when it is known, else -1.
    void Changed(int widest) {
        Notify(EN_UPDATE);
        // The parent can destroy the window while it handles EN_UPDATE. The object still exists
        // then, but there is no window left to lay out or scroll.
        if (!IsWindow(Self())) {
            return;
        }
        Reformatted(widest);
        // Follows Reformatted because it needs the snapped caret and the clamped first line.
        ScrollToCaret();
        Notify(EN_CHANGE);
    }

    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }

    // ---- Keys ----

    void Key(int key) {
        // GetKeyState sets the high bit of its signed result while the key is down, which makes
        // the value negative.
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool control = GetKeyState(VK_CONTROL) < 0;
        switch (key) {
            case VK_LEFT:
                MoveCaret(control ? text.WordStart(caret) : text.Previous(caret), shift);
                return;
            case VK_RIGHT:
                MoveCaret(control ? text.WordEnd(caret) : text.Next(caret), shift);
                return;
            case VK_UP:
                // With a single line there is no line above or below, so up and down act as left
                // and right.
                MoveCaret(multiLine ? LineStep(-1) : text.Previous(caret), shift);
                return;
            case VK_DOWN:
                MoveCaret(multiLine ? LineStep(1) : text.Next(caret), shift);
                return;
            case VK_PRIOR:
                // One line of the old page stays in view: with 10 visible lines the step is 9. In
                // a single-line field the caret stays put, and without Shift the key merely ends
                // the selection.
                MoveCaret(multiLine ? LineStep(-std::max(VisibleLines() - 1, 1)) : caret, shift);
                return;
            case VK_NEXT:
                MoveCaret(multiLine ? LineStep(std::max(VisibleLines() - 1, 1)) : caret, shift);
                return;
            case VK_HOME:
                MoveCaret(control ? 0 : text.LineStart(text.LineOf(caret)), shift);
                return;
            case VK_END: {
                const int line = text.LineOf(caret);
                MoveCaret(control ? text.Length() : text.LineStart(line) + text.LineLength(line),
                          shift);
                return;
            }
            case VK_DELETE:
                if (shift) {
                    Cut();
                } else if (anchor != caret) {
                    // A selection is deleted as a whole; without one, the range from the caret to
                    // the next position is.
                    DeleteRange(std::min(anchor, caret), std::max(anchor, caret));
                } else {
                    DeleteRange(caret, text.Next(caret));
                }
                return;
            case VK_INSERT:
                if (shift) {
                    Paste();
                } else if (control) {
                    Copy();
                }
                return;
            default:
                return;
        }
    }

    // The clipboard codes and line breaks are dealt with first, since the test for printable
    // characters below would drop them.
    void Character(char character) {
        switch (character) {
            case '\x03':  // Ctrl+C
                Copy();
                return;
            case '\x18':  // Ctrl+X
                Cut();
                return;
            case '\x16':  // Ctrl+V
                Paste();
                return;
            case '\b':
                if (anchor != caret) {
                    DeleteRange(std::min(anchor, caret), std::max(anchor, caret));
                } else {
                    DeleteRange(text.Previous(caret), caret);
                }
                return;
            case '\r':
            case '\n':
                if (multiLine && !ReadOnly()) {
                    // Enter arrives as '\r' alone, but a line break is stored as the pair "\r\n".
                    ReplaceSelection("\r\n");
                }
                return;
            default:
                break;
        }
        const auto byte = static_cast<unsigned char>(character);
        // Bytes from 0x80 up count as printable, so the accented letters of the code page get
        // through.
        const bool printable = byte >= 0x20 && byte != 0x7F;
        const bool tab = character == '\t' && multiLine;
        if (!(printable || tab) || ReadOnly()) {
            return;
        }
        // This holds for typed characters; pasted text goes to ReplaceSelection without passing
        // here.
        if ((Style() & ES_NUMBER) != 0 && !std::isdigit(byte)) {
            MessageBeep(MB_OK);
            return;
        }
        ReplaceSelection(std::string_view(&character, 1));
    }

    void Copy() {
        // A password never leaves the field.
        if (anchor != caret && passwordChar == '\0') {
            const std::size_t first = std::min(anchor, caret);
            PutClipboardText(Self(), text.Text().substr(first, std::max(anchor, caret) - first));
        }
    }

    void Cut() {
        // Copy refuses a password, so without this test its text would be deleted with nothing put
        // on the clipboard.
        if (ReadOnly() || passwordChar != '\0') {
            return;
        }
        Copy();
        DeleteRange(std::min(anchor, caret), std::max(anchor, caret));
    }

    void Paste() {
        if (!ReadOnly()) {
            ReplaceSelection(ClipboardText(Self()));
        }
    }

    // The position lines lines away at the caret's horizontal place.
    std::size_t LineStep(int lines) {
        const int line = text.LineOf(caret);
        const int target = std::clamp(line + lines, 0, text.LineCount() - 1);
        // With no line left to go to, the caret moves to the start or the end of its own line.
        if (target == line) {
            return lines < 0 ? text.LineStart(line) : text.LineStart(line) + text.LineLength(line);
        }
        // The place is kept in pixels, so it also holds for fonts with letters of unequal width.
        // It is taken from the caret at every step: after a short line, the next step goes on from
        // that line's end.
        const int x = XOf(caret);
        return PositionInLine(target, x);
    }

    void MoveCaret(std::size_t position, bool extend) {
        // With extend the anchor stays where it is and the selection grows or shrinks; otherwise
        // both ends meet at the new position.
        Select(extend ? anchor : position, position);
        ScrollToCaret();
    }

    // ---- Mouse ----

    void Press(LPARAM lParam, bool extend) {
        // SetFocus runs the focus handlers before it returns, and the parent may destroy the
        // window in answer to EN_SETFOCUS; hence the test that follows.
        if (!Focused()) {
            SetFocus(Self());
        }
        if (!IsWindow(Self())) {
            return;
        }
        const std::size_t position = PositionAt(lParam);
        Select(extend ? anchor : position, position);
        // The capture keeps mouse moves coming when the pointer leaves the field during a drag.
        SetCapture(Self());
        selecting = true;
    }

    void Extend(std::size_t position) {
        Select(anchor, position);
        // Scrolling to the new caret is what lets a drag beyond an edge move the text along.
        ScrollToCaret();
    }

    void SelectWordAt(LPARAM lParam) {
        const std::size_t position = PositionAt(lParam);
        std::size_t start = position;
        // Backwards only a space or a line feed ends the word; the other end comes from WordEnd,
        // as for Ctrl+Right.
        while (start > 0 && text.Text()[start - 1] != ' ' && text.Text()[start - 1] != '\n') {
            --start;
        }
        Select(start, text.WordEnd(position));
    }

    std::size_t PositionAt(LPARAM lParam) {
        // The coordinates are signed: under capture the pointer can be left of or above the
        // window, and both values can be negative.
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        int line = 0;
        if (multiLine) {
            // Above the area the row is -1, because the division would round small negative values
            // to row 0 and an upward drag would not scroll. With top 3 and lines of 16 pixels, y 2
            // gives -1 and y 40 gives 2.
            const int row = y < textArea.top ? -1 : (y - textArea.top) / std::max(LineHeight(), 1);
            line = std::clamp(firstLine + row, 0, text.LineCount() - 1);
        }
        return PositionInLine(line, x - textArea.left + xOffset);
    }

    // The position in the line nearest to x pixels from the line's start.
    std::size_t PositionInLine(int line, int x) {
        const std::string shown = Shown(std::string(text.Line(line)));
        std::size_t best = 0;
        int previousWidth = 0;
        for (std::size_t count = 1; count <= shown.size(); ++count) {
            const int width = TextWidth(shown.c_str(), static_cast<int>(count));
            // The border between two positions is the middle of the character. With characters 8
            // pixels wide, x 3 stays before the first one and x 4 goes behind it.
            if (x < (previousWidth + width + 1) / 2) {
                break;
            }
            best = count;
            previousWidth = width;
        }
        // Shown keeps one character for each stored one, so the count found in masked text is also
        // a position in the real text.
        return text.LineStart(line) + best;
    }

    // ---- Selection and focus ----

    void Select(std::size_t newAnchor, std::size_t newCaret) {
        newAnchor = text.Snap(newAnchor);
        newCaret = text.Snap(newCaret);
        // Compared after snapping, so a request that lands on the present selection costs no
        // repaint.
        if (newAnchor == anchor && newCaret == caret) {
            return;
        }
        // A repaint is needed when a highlight was there before or is there now. A caret that
        // moves without a selection only has to be placed.
        const bool hadSelection = anchor != caret;
        anchor = newAnchor;
        caret = newCaret;
        if (hadSelection || anchor != caret) {
            InvalidateText();
        }
        PlaceCaret();
    }

    void GainFocus() {
        // The caret is shared by the windows of a thread, so it is created on gaining the focus
        // and destroyed on losing it.
        CreateCaret(Self(), nullptr, 1, LineHeight());
        PlaceCaret();
        ShowCaret(Self());
        // Draw shows the selection only with the focus or with ES_NOHIDESEL, so an existing one
        // has to be painted now.
        if (anchor != caret) {
            InvalidateText();
        }
        Notify(EN_SETFOCUS);
    }

    void LoseFocus() {
        DestroyCaret();
        selecting = false;
        // With ES_NOHIDESEL the highlight stays as it is and nothing has to be redrawn.
        if (anchor != caret && (Style() & ES_NOHIDESEL) == 0) {
            InvalidateText();
        }
        Notify(EN_KILLFOCUS);
    }

    void PlaceCaret() {
        // Without the focus the thread's caret may belong to another window and must not be moved.
        if (!Focused()) {
            return;
        }
        const int line = text.LineOf(caret);
        // The caret's place in the line is counted from the start of the text; taking xOffset away
        // turns it into a place in the window.
        const int x = textArea.left + XOf(caret) - xOffset;
        const int y = textArea.top + (line - firstLine) * LineHeight();
        const bool inside =
            x >= textArea.left && x <= textArea.right && y >= textArea.top && y < textArea.bottom;
        // Out of sight, the caret waits beyond the control's edge.
        SetCaretPos(inside ? x : -0x4000, inside ? y : -0x4000);
    }

    // ---- Layout and scrolling ----

    bool HasBorder() const {
        return (Style() & WS_BORDER) != 0 ||
               (static_cast<DWORD>(GetWindowLongA(Self(), GWL_EXSTYLE)) & WS_EX_CLIENTEDGE) != 0;
    }

    void MakeScrollBars() {
        if (!multiLine) {
            return;
        }
        const auto instance =
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Self(), GWLP_HINSTANCE));
        // The bars are child windows, which the system destroys together with the field, so the
        // destructor has nothing to do for them.
        if ((Style() & WS_VSCROLL) != 0) {
            verticalBar = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT,
                                          0, 0, 0, 0, Self(), nullptr, instance, nullptr);
        }
        if ((Style() & WS_HSCROLL) != 0) {
            horizontalBar =
                CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0,
                                0, Self(), nullptr, instance, nullptr);
        }
    }

    void Relayout() {
        RECT inside = Client();
        if (HasBorder()) {
            InflateRect(&inside, -kBorder, -kBorder);
        }
        const int barSize = GetSystemMetrics(SM_CXVSCROLL);
        RECT area = inside;
        if (verticalBar != nullptr) {
            // The bars take their room from the area inside the border. With a 200 by 100 client,
            // a border and bars of 16, the area ends at 182 and 82; the vertical bar gets 16 by 80
            // pixels and the horizontal one 180 by 16. The max keeps a tiny field from getting a
            // rectangle with its sides crossed.
            area.right = std::max(area.left, area.right - barSize);
        }
        if (horizontalBar != nullptr) {
            area.bottom = std::max(area.top, area.bottom - barSize);
        }
        if (verticalBar != nullptr) {
            MoveWindow(verticalBar, area.right, inside.top, inside.right - area.right,
                       area.bottom - inside.top, TRUE);
        }
        if (horizontalBar != nullptr) {
            MoveWindow(horizontalBar, inside.left, area.bottom, area.right - inside.left,
                       inside.bottom - area.bottom, TRUE);
        }
        textArea = area;
        textArea.left = std::min(textArea.left + kMargin, textArea.right);
        textArea.right = std::max(textArea.right - kMargin, textArea.left);
        // Runs once textArea is final, because page sizes, scroll ranges and the caret's place are
        // derived from it.
        Reformatted();
        ScrollToCaret();
    }

    int VisibleLines() {
        // A line cut off at the bottom does not count. The result is at least 1, so a field lower
        // than one line still has a page to scroll by.
        return std::max((textArea.bottom - textArea.top) / std::max(LineHeight(), 1), 1);
    }

    int AverageWidth() {
        TEXTMETRICA metrics{};
        GetTextMetricsA(MeasuringContext(), &metrics);
        return std::max(static_cast<int>(metrics.tmAveCharWidth), 1);
    }

    std::string Shown(const std::string& raw) const {
        // The mask has the length of the real text, which keeps positions valid in both.
        return passwordChar != '\0' ? std::string(raw.size(), passwordChar) : raw;
    }

    // Pixels from the start of the position's line to the position.
    int XOf(std::size_t position) {
        const int line = text.LineOf(position);
        const std::string shown = Shown(std::string(text.Line(line)));
        // A position within the line break counts as the end of the line's text.
        const auto count =
            static_cast<int>(std::min(position - text.LineStart(line), shown.size()));
        return TextWidth(shown.c_str(), count);
    }

    // Measured once per change of the text or its look: scrolling a long text asks for it at
    // every step.
    int WidestLine() {
        // UpdateScrollBars and horizontal scrolling share this number; Reformatted sets it back to
        // -1 unless the new width is known.
        if (widestLine < 0) {
            widestLine = WidestOf(0, text.LineCount() - 1);
        }
        return widestLine;
    }

    // The widest of the lines first to last.
    int WidestOf(int first, int last) {
        int widest = 0;
        for (int line = first; line <= last; ++line) {
            const std::string shown = Shown(std::string(text.Line(line)));
            widest = std::max(widest, TextWidth(shown.c_str(), static_cast<int>(shown.size())));
        }
        return widest;
    }

    void ScrollToCaret() {
        int top = firstLine;
        int offset = xOffset;
        if (multiLine) {
            const int line = text.LineOf(caret);
            const int visible = VisibleLines();
            // The view moves only as far as needed: the caret's line becomes the first visible one
            // when it was above, the last when it was below.
            if (line < top) {
                top = line;
            } else if (line >= top + visible) {
                top = line - visible + 1;
            }
        }
        const int width = std::max(textArea.right - textArea.left, 1);
        const int x = XOf(caret);
        // Jumps of a quarter of the width, so that typing does not scroll at every key.
        if (x < offset) {
            // With a width of 100 and an offset of 200, a caret at 150 gives 125, so the caret
            // stands 25 pixels from the left edge.
            offset = std::max(x - width / 4, 0);
        } else if (x >= offset + width) {
            // With a width of 100 and no offset, a caret at 100 gives 25, so the caret stands at
            // 75 with a quarter of the width free for more typing.
            offset = x - width + width / 4;
        }
        ScrollTo(top, offset);
    }

    void ScrollTo(int top, int offset) {
        // Here even the last line may come to the top; Scrolled stops earlier, at the last full
        // page.
        top = std::clamp(top, 0, std::max(text.LineCount() - 1, 0));
        offset = std::max(offset, 0);
        if (top == firstLine && offset == xOffset) {
            // The view stays, but the caret may have moved within it and still has to be placed.
            PlaceCaret();
            return;
        }
        firstLine = top;
        xOffset = offset;
        InvalidateText();
        UpdateScrollBars();
        PlaceCaret();
    }

    void Scrolled(bool vertical, WORD code, WORD thumb) {
        // A vertical page leaves one old line in view, a horizontal one moves by the full width.
        const int page = vertical ? std::max(VisibleLines() - 1, 1)
                                  : std::max(textArea.right - textArea.left, 1);
        const int line = vertical ? 1 : AverageWidth();
        const int now = vertical ? firstLine : xOffset;
        int wanted = now;
        switch (code) {
            case SB_LINEUP:
                wanted = now - line;
                break;
            case SB_LINEDOWN:
                wanted = now + line;
                break;
            case SB_PAGEUP:
                wanted = now - page;
                break;
            case SB_PAGEDOWN:
                wanted = now + page;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                wanted = thumb;
                break;
            case SB_TOP:
                wanted = 0;
                break;
            case SB_BOTTOM:
                wanted = vertical ? text.LineCount() - 1 : WidestLine();
                break;
            default:
                // Other codes, such as the one that ends a scroll, move nothing and send no
                // notification.
                return;
        }
        if (vertical) {
            // The last full page is the furthest: with 100 lines and 10 visible, SB_BOTTOM asks
            // for 99 and gets 90. Values below zero are left to ScrollTo.
            wanted = std::min(wanted, std::max(text.LineCount() - VisibleLines(), 0));
            ScrollTo(wanted, xOffset);
        } else {
            wanted = std::min(wanted, std::max(WidestLine() - page, 0));
            ScrollTo(firstLine, wanted);
        }
        Notify(vertical ? EN_VSCROLL : EN_HSCROLL);
    }

    void UpdateScrollBars() {
        if (verticalBar != nullptr) {
            // A scroll bar's thumb reaches its maximum less its page plus 1. For 100 lines with 10
            // visible that is 99 - 10 + 1 = 90, the same end that Scrolled allows.
            SCROLLINFO info{sizeof info,
                            SIF_ALL,
                            0,
                            std::max(text.LineCount() - 1, 0),
                            static_cast<UINT>(VisibleLines()),
                            firstLine,
                            0};
            SetScrollInfo(verticalBar, SB_CTL, &info, TRUE);
        }
        if (horizontalBar != nullptr) {
            const int width = std::max(textArea.right - textArea.left, 1);
            // With a widest line of 300 and a width of 200 the maximum is 299 and the thumb
            // reaches 100. Text that fits gives a range just as long as the page, which leaves
            // nothing to scroll.
            SCROLLINFO info{sizeof info,
                            SIF_ALL,
                            0,
                            std::max(WidestLine(), width) - 1,
                            static_cast<UINT>(width),
                            xOffset,
                            0};
            SetScrollInfo(horizontalBar, SB_CTL, &info, TRUE);
        }
    }

    // The text or the area changed: everything is drawn anew, the widest line measured again
    // unless widest gives it.
    void Reformatted(int widest = -1) {
        // Set before UpdateScrollBars, which asks WidestLine for the horizontal range and would
        // otherwise be given the width of the old text.
        widestLine = widest;
        // Positions kept from the old text can lie beyond the new one or at a place where the
        // caret may not stand.
        anchor = text.Snap(anchor);
        caret = text.Snap(caret);
        firstLine = std::clamp(firstLine, 0, std::max(text.LineCount() - 1, 0));
        InvalidateText();
        UpdateScrollBars();
        PlaceCaret();
    }

    // The text area and the border: the scroll bars are left alone.
    void InvalidateText() const {
        RECT area = textArea;
        InflateRect(&area, kMargin, 0);
        // FALSE leaves out erasing the background: Draw fills this same rectangle itself, and an
        // erase before it would flicker.
        InvalidateRect(Self(), &area, FALSE);
    }

    // ---- Painting ----

    void Draw(HDC dc) override {
        // A read-only or disabled field asks for its colours as static text does.
        const bool plain = ReadOnly() || !Enabled();
        const HBRUSH brush = Colors(dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
        RECT inside = Client();
        if (HasBorder()) {
            DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        }
        RECT area = textArea;
        InflateRect(&area, kMargin, 0);
        // The fill reaches over the margin beside the text, which no line of text covers.
        FillRect(dc, &area, brush);
        if (verticalBar != nullptr && horizontalBar != nullptr) {
            // The square where the two scroll bars meet.
            FillSystem(dc, RECT{area.right, area.bottom, inside.right, inside.bottom},
                       COLOR_3DFACE);
        }
        if (!Enabled()) {
            // Comes after Colors, so that grey replaces a text colour chosen there.
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        const HGDIOBJ previousFont = UseFont(dc);
        // Set only after the edge, background and corner are painted, as they lie partly outside
        // the text area. It keeps long or scrolled lines off the border and the bars.
        IntersectClipRect(dc, textArea.left, textArea.top, textArea.right, textArea.bottom);
        const bool showSelection = anchor != caret && (Focused() || (Style() & ES_NOHIDESEL) != 0);
        const int height = std::max(LineHeight(), 1);
        // One line more than fits whole, so that a line cut off at the bottom is drawn as well.
        const int lines = multiLine ? VisibleLines() + 1 : 1;
        for (int row = 0; row < lines; ++row) {
            const int line = firstLine + row;
            if (line >= text.LineCount()) {
                break;
            }
            DrawLine(dc, line, textArea.top + row * height, showSelection);
        }
        SelectObject(dc, previousFont);
    }

    void DrawLine(HDC dc, int line, int y, bool showSelection) {
        const std::string shown = Shown(std::string(text.Line(line)));
        const int x = textArea.left - xOffset;
        const std::size_t start = text.LineStart(line);
        // Without a selection both marks stay at the end of the line, and the first TextOutA draws
        // all of it.
        std::size_t from = shown.size();
        std::size_t to = shown.size();
        if (showSelection) {
            const std::size_t first = std::min(anchor, caret);
            const std::size_t last = std::max(anchor, caret);
            // Cuts the selection down to this line. For a line of 5 characters starting at 10 and
            // a selection from 12 to 20, from is 2 and to is 5: two plain characters, then three
            // highlighted. A selection elsewhere gives two equal marks and no highlight.
            from = std::clamp(first, start, start + shown.size()) - start;
            to = std::clamp(last, start, start + shown.size()) - start;
        }
        TextOutA(dc, x, y, shown.c_str(), static_cast<int>(from));
        if (to > from) {
            const COLORREF textColor = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            const COLORREF backColor = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            const int mode = SetBkMode(dc, OPAQUE);
            // The start is measured from the beginning of the line, as XOf does it, so the
            // highlight meets the caret exactly.
            TextOutA(dc, x + TextWidth(shown.c_str(), static_cast<int>(from)), y,
                     shown.c_str() + from, static_cast<int>(to - from));
            SetBkMode(dc, mode);
            SetBkColor(dc, backColor);
            SetTextColor(dc, textColor);
        }
        if (to < shown.size()) {
            TextOutA(dc, x + TextWidth(shown.c_str(), static_cast<int>(to)), y, shown.c_str() + to,
                     static_cast<int>(shown.size() - to));
        }
    }

    // Fixed at creation; a later change of the window's style does not alter it.
    const bool multiLine;
    bool inCombo = false;
    // Zero means plain text. Any other value masks what is shown and blocks Copy and Cut.
    char passwordChar;
    // Holds the real text even in a password field; masking happens only in Shown.
    EditText text;
    // The selection runs between anchor and caret; the caret is where the next key acts.
    std::size_t anchor = 0;
    // Both are positions in the whole text, not in a line, and being equal means that nothing is
    // selected.
    std::size_t caret = 0;
    std::size_t limit = kDefaultLimit;
    int widestLine = -1;  // -1 until measured
    bool modified = false;
    // True from Press until the button is released, the capture is lost or the focus goes.
    bool selecting = false;
    // Counted in lines, while xOffset is in pixels.
    int firstLine = 0;
    int xOffset = 0;
    // In client coordinates, inside border, margin and scroll bars; set by Relayout alone.
    RECT textArea{};
    HWND verticalBar = nullptr;
    HWND horizontalBar = nullptr;
    // Null until EM_GETHANDLE or EM_SETHANDLE first needs it; owned by the field as long as it is
    // held here.
    HLOCAL block = nullptr;
};

}  // namespace

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProcedure<EditControl>(window, message, wParam, lParam);
}

}  // namespace win::controls
