// MessageBoxA: a modal dialog built for the message from a template of standard "Static" and
// "Button" items, centred on the screen, with the platform's own pictures for the icons.
#include <algorithm>
#include <span>
#include <vector>

#include "dialog/dialog_font.h"
#include "dialog/message_box_icons.h"
#include "dialog/modal_loop.h"
#include "resource/dialog_template.h"
#include "win/gdi.h"
#include "window/window_tree.h"

namespace win::dialog {

namespace {

// Sizes in dialog units.
constexpr int kMargin = 8;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

struct ButtonKind {
    int id;
    const char* text;
};

constexpr ButtonKind kOk{IDOK, "OK"};
constexpr ButtonKind kCancel{IDCANCEL, "Cancel"};
constexpr ButtonKind kAbort{IDABORT, "&Abort"};
constexpr ButtonKind kRetry{IDRETRY, "&Retry"};
constexpr ButtonKind kIgnore{IDIGNORE, "&Ignore"};
constexpr ButtonKind kYes{IDYES, "&Yes"};
constexpr ButtonKind kNo{IDNO, "&No"};

// The order given here is the order on screen, left to right, and the one the MB_DEFBUTTON bits
// count in. An unknown type gives an empty list, on which MessageBoxA returns 0.
std::vector<ButtonKind> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OK:
            return {kOk};
        case MB_OKCANCEL:
            return {kOk, kCancel};
        case MB_ABORTRETRYIGNORE:
            return {kAbort, kRetry, kIgnore};
        case MB_YESNOCANCEL:
            return {kYes, kNo, kCancel};
        case MB_YESNO:
            return {kYes, kNo};
        case MB_RETRYCANCEL:
            return {kRetry, kCancel};
        default:
            return {};
    }
}

// Lives on the stack of MessageBoxA for the whole run; the dialog reaches it through the pointer
// in DWLP_USER. The buttons and defaultId must be set before LayOut, which reads them and fills
// iconUnits.
struct MessageBoxData {
    UINT type;
    std::vector<ButtonKind> buttons;
    int defaultId;
    RECT iconUnits;  // where the picture goes, in dialog units; empty without one
};

bool Offers(const MessageBoxData& data, int id) {
    return std::any_of(data.buttons.begin(), data.buttons.end(),
                       [id](const ButtonKind& button) { return button.id == id; });
}

// The text's size in pixels in the dialog font, broken into lines no wider than most of the
// screen.
SIZE MeasureText(const char* text, HFONT font) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    // On a screen 1024 pixels wide, lines may reach 640. DT_CALCRECT draws nothing and writes the
    // size needed back into rect.
    RECT rect{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
    DrawTextA(dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Keeps a dialog-unit size within a template's 16-bit fields.
int Bounded(int units) {
    // 0x3FFF is 16383, about half of what a signed 16-bit field holds, so margins, icon and
    // buttons can be added before LayOut casts to int16_t.
    return std::clamp(units, 0, 0x3FFF);
}

// The icon stands at the left, the text beside it and the row of buttons below the taller of the
// two. The icon is no item of the template; PaintIcon draws it later at iconUnits.
resource::DialogTemplate LayOut(const char* text, const char* caption, MessageBoxData& data) {
    const DialogFontChoice font = ChooseDialogFont(std::nullopt);
    const SIZE textPixels = MeasureText(text, font.font);
    const SIZE units = font.baseUnits;
    const bool hasIcon = (data.type & MB_ICONMASK) != 0;
    const int iconWidth = hasIcon ? PixelsToHorizontalUnits(kMessageIconSize, units) : 0;
    const int iconHeight = hasIcon ? PixelsToVerticalUnits(kMessageIconSize, units) : 0;
    const int textLeft = kMargin + (hasIcon ? iconWidth + kMargin : 0);
    // The unit added leaves the control a little wider than the converted width, since a narrower
    // one would wrap the text again.
    const int textWidth = Bounded(PixelsToHorizontalUnits(textPixels.cx, units) + 1);
    const int textHeight = Bounded(PixelsToVerticalUnits(textPixels.cy, units));
    const int count = static_cast<int>(data.buttons.size());
    // Gaps lie only between buttons: three take 3 * 50 + 2 * 6 = 162 units, and with both margins
    // the box is then at least 178 wide.
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int contentHeight = std::max(textHeight, iconHeight);
    const int width = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
    const int buttonTop = kMargin + contentHeight + kMargin;
    // Centres a text shorter than the icon: 8 units beside 20 start at 8 + 6 = 14.
    const int textTop = kMargin + (contentHeight - textHeight) / 2;

    resource::DialogTemplate dialogTemplate;
    dialogTemplate.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER |
                           ((data.type & MB_SYSTEMMODAL) != 0 ? DS_SYSMODAL : 0);
    dialogTemplate.cx = static_cast<std::int16_t>(width);
    dialogTemplate.cy = static_cast<std::int16_t>(buttonTop + kButtonHeight + kMargin);
    dialogTemplate.caption = caption != nullptr ? caption : "Error";
    data.iconUnits =
        hasIcon ? RECT{kMargin, kMargin, kMargin + iconWidth, kMargin + iconHeight} : RECT{};
    dialogTemplate.items.push_back(resource::MakeDialogItem(
        "Static", text, SS_LEFT | SS_NOPREFIX | WS_GROUP, -1,
        RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight}));
    int x = (width - rowWidth) / 2;
    for (std::size_t index = 0; index < data.buttons.size(); ++index) {
        const ButtonKind& button = data.buttons[index];
        // WS_GROUP on the first button alone makes the row one group, within which the arrow keys
        // move.
        const DWORD style = (button.id == data.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                            WS_TABSTOP | (index == 0 ? WS_GROUP : 0);
        dialogTemplate.items.push_back(resource::MakeDialogItem(
            "Button", button.text, style, button.id,
            RECT{x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight}));
        x += kButtonWidth + kButtonGap;
    }
    return dialogTemplate;
}

MessageBoxData& DataOf(HWND dialog) {
    return *reinterpret_cast<MessageBoxData*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR Initialise(HWND dialog, LPARAM param) {
    SetWindowLongPtrA(dialog, DWLP_USER, param);
    const MessageBoxData& data = DataOf(dialog);
    // A box that cannot be cancelled cannot be closed from its frame either.
    if (!Offers(data, IDCANCEL) && data.buttons.size() > 1) {
        // Reached for Yes/No and Abort/Retry/Ignore. A lone OK keeps its close command, because
        // Command answers it with IDOK.
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    SetFocus(GetDlgItem(dialog, data.defaultId));
    // FALSE tells the dialog manager to leave the focus where SetFocus put it.
    return FALSE;
}

// The button's id becomes the result of the run. IDCANCEL from Esc or the frame is ignored when
// the box has several buttons and none is Cancel.
INT_PTR Command(HWND dialog, int id) {
    const MessageBoxData& data = DataOf(dialog);
    if (Offers(data, id)) {
        EndDialog(dialog, id);
    } else if (id == IDCANCEL && data.buttons.size() == 1) {
        EndDialog(dialog, data.buttons.front().id);  // Esc answers a box with OK alone
    }
    return TRUE;
}

INT_PTR PaintIcon(HWND dialog) {
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint run even without an icon, because they validate the window;
    // otherwise WM_PAINT would keep coming.
    const HDC dc = BeginPaint(dialog, &paint);
    RECT icon = DataOf(dialog).iconUnits;
    if (IsRectEmpty(&icon) == FALSE && MapDialogRect(dialog, &icon) != FALSE) {
        DrawMessageIcon(dc, DataOf(dialog).type, POINT{icon.left, icon.top});
    }
    EndPaint(dialog, &paint);
    return TRUE;
}

INT_PTR MessageBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return Initialise(dialog, lParam);
    }
    // Messages can arrive before WM_INITDIALOG has stored the pointer; DataOf would then
    // dereference null.
    if (GetWindowLongPtrA(dialog, DWLP_USER) == 0) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            return Command(dialog, LOWORD(wParam));
        case WM_PAINT:
            return PaintIcon(dialog);
        default:
            return FALSE;
    }
}

// A task-modal box without an owner disables every other top-level window of the program while
// it is open.
class TaskModality {
  public:
    explicit TaskModality(bool active) {
        if (!active) {
            return;
        }
        for (const HWND window : window::Tree().TopLevels()) {
            // Only windows disabled here are remembered, so that one already disabled for another
            // reason stays so afterwards.
            if (IsWindowEnabled(window) != FALSE && IsWindowVisible(window) != FALSE) {
                EnableWindow(window, FALSE);
                disabled.push_back(window);
            }
        }
    }
    ~TaskModality() {
        for (const HWND window : disabled) {
            EnableWindow(window, TRUE);
        }
    }
    TaskModality(const TaskModality&) = delete;
    TaskModality& operator=(const TaskModality&) = delete;

  private:
    std::vector<HWND> disabled;
};

}  // namespace

}  // namespace win::dialog

namespace win {

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    dialog::MessageBoxData data;
    data.type = type;
    data.buttons = dialog::ButtonsOf(type);
    if (data.buttons.empty() || (owner != nullptr && IsWindow(owner) == FALSE)) {
        return 0;
    }
    // The bits hold the index times 256: MB_DEFBUTTON2 is 0x100 and gives 1. An index past the
    // last button, such as MB_DEFBUTTON3 with Yes/No, falls back to the first.
    const std::size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    data.defaultId = data.buttons[defaultIndex < data.buttons.size() ? defaultIndex : 0].id;
    const resource::DialogTemplate dialogTemplate =
        dialog::LayOut(text != nullptr ? text : "", caption, data);
    MessageBeep(type & MB_ICONMASK);
    // Made before the dialog exists, so the box is not among the windows it disables, and held
    // until the function returns, after the run.
    const dialog::TaskModality modality(owner == nullptr &&
                                        (type & (MB_TASKMODAL | MB_SYSTEMMODAL)) != 0);
    const INT_PTR result =
        dialog::RunDialogBox(dialogTemplate, nullptr, owner, dialog::MessageBoxProcedure,
                             reinterpret_cast<LPARAM>(&data));
    // Button ids are positive, so the -1 of a run that failed or was cut short by a quit message
    // becomes 0.
    return result > 0 ? static_cast<int>(result) : 0;
}

}  // namespace win
