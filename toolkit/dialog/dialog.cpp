/*
 * Connects a dialog window to its C++ object and turns the window's messages into handler calls.
 * The window's user data holds the object pointer: WM_INITDIALOG brings it, Link stores it,
 * DialogProcedure looks it up for later messages, and Dispatch picks the handler. The handlers
 * here are defaults that colour the controls, paint panels and move scroll bars and knobs, which
 * do not move themselves. Dialog objects also share one background bitmap, counted by the
 * constructor and destructor.
 */
#include "toolkit/dialog/dialog.h"

#include "toolkit/application/application.h"
#include "toolkit/controls/knob_messages.h"
#include "toolkit/dialog/panel_painter.h"
#include "toolkit/dialog/scroll_position.h"
#include "toolkit/window/window.h"
#include "userbtn/draw_bitmap.h"
#include "win/ctl3d.h"

namespace toolkit {

namespace {

constexpr int kDefaultLineStep = 1;
constexpr int kDefaultPageStep = 10;

// Shared by all dialog objects: the background bitmap lives while at least one of them does.
struct SharedBackground {
    int liveDialogCount = 0;
    win::HBITMAP bitmap = nullptr;
};

SharedBackground& Shared() {
    static SharedBackground shared;
    return shared;
}

// Each call makes a new brush, which the caller must delete.
win::HBRUSH FaceColouredBrush() {
    return win::CreateSolidBrush(win::GetSysColor(win::COLOR_BTNFACE));
}

// Texts of controls and dialogs alike are drawn in the button colours.
void UseButtonColours(win::HDC dc) {
    win::SetBkColor(dc, win::GetSysColor(win::COLOR_BTNFACE));
    win::SetTextColor(dc, win::GetSysColor(win::COLOR_BTNTEXT));
}

// Takes the low 16 bits as a signed number: 65531 (0xFFFB) gives -5.
int Signed16(win::UINT_PTR value) {
    return static_cast<std::int16_t>(win::LOWORD(value));
}

int ControlId(win::HWND control) {
    return static_cast<int>(win::GetWindowLongA(control, win::GWL_ID));
}

win::INT_PTR BrushResult(win::HBRUSH brush) {
    return reinterpret_cast<win::INT_PTR>(brush);
}

// The panels of the items 1000, 1001, ...: the ids run on as long as there are items, and the
// first gap ends them.
void PaintPanels(win::HWND window, win::HDC dc, const win::PAINTSTRUCT& paint) {
    // Made afresh for each paint, so the panels follow the current system colours; all three are
    // deleted after the loop.
    const PanelTools tools{
        FaceColouredBrush(),
        win::CreatePen(win::PS_SOLID, 1, win::GetSysColor(win::COLOR_BTNSHADOW)),
        win::CreatePen(win::PS_SOLID, 1, win::GetSysColor(win::COLOR_BTNHIGHLIGHT)),
    };
    // With items 1000, 1001 and 1003, two panels are drawn and 1003 is never looked at.
    for (int id = Dialog::kFirstPanelId;; ++id) {
        const win::HWND item = win::GetDlgItem(window, id);
        if (item == nullptr) {
            break;
        }
        win::RECT dialogWindow{};
        win::RECT itemWindow{};
        // Both rectangles are in screen coordinates, and the dialog's includes its frame and title
        // bar.
        win::GetWindowRect(window, &dialogWindow);
        win::GetWindowRect(item, &itemWindow);
        DrawPanel(dc, PanelRectangle(dialogWindow, itemWindow), paint.rcPaint, tools);
    }
    win::DeleteObject(tools.face);
    win::DeleteObject(tools.shadow);
    win::DeleteObject(tools.highlight);
}

}  // namespace

Dialog::Dialog(int templateNumber, win::HWND owner)
    : ToolkitObject(KindDialog),
      templateId(static_cast<win::WORD>(templateNumber & 0xFFFF)),
      ownerHandle(owner) {
    SharedBackground& shared = Shared();
    // The count is tested before it is raised, so only the first live dialog loads the bitmap. If
    // that load fails, later dialogs do not try again while any is alive, and they use the plain
    // face colour.
    if (shared.liveDialogCount++ == 0) {
        shared.bitmap = win::LoadBitmapA(Application::Instance(), "MyBack");
    }
    faceBrush = FaceColouredBrush();
    backgroundBrush =
        shared.bitmap != nullptr ? win::CreatePatternBrush(shared.bitmap) : FaceColouredBrush();
}

Dialog::~Dialog() {
    // A window that outlives its object (deleted while its modal run still unwinds) must not
    // reach the object any more.
    if (handle != nullptr && win::IsWindow(handle) != win::FALSE &&
        win::GetWindowLongPtrA(handle, win::GWLP_USERDATA) ==
            reinterpret_cast<win::LONG_PTR>(this)) {
        win::SetWindowLongPtrA(handle, win::GWLP_USERDATA, 0);
    }
    win::DeleteObject(faceBrush);
    win::DeleteObject(backgroundBrush);
    SharedBackground& shared = Shared();
    // Deleting a pattern brush does not delete its bitmap, so the last dialog does that. The
    // pointer is cleared so that a later first dialog starts clean.
    if (--shared.liveDialogCount == 0 && shared.bitmap != nullptr) {
        win::DeleteObject(shared.bitmap);
        shared.bitmap = nullptr;
    }
}

// True for the first call only, so work that must happen once on closing can depend on the result.
bool Dialog::MarkClosed() {
    if (closed != 0) {
        return false;
    }
    closed = 1;
    return true;
}

win::INT_PTR Dialog::Show() {
    return 0;
}

void Dialog::Close() {}

// ---- The dialog procedure ----

Dialog* Dialog::ObjectOf(win::HWND window, win::UINT message, win::LPARAM lParam) {
    // The window must be created with the Dialog pointer as its initialisation parameter, which
    // arrives here as lParam; the user data is not set until Link runs.
    if (message == win::WM_INITDIALOG) {
        return reinterpret_cast<Dialog*>(lParam);
    }
    return reinterpret_cast<Dialog*>(win::GetWindowLongPtrA(window, win::GWLP_USERDATA));
}

win::INT_PTR Dialog::DialogProcedure(win::HWND window, win::UINT message, win::WPARAM wParam,
                                     win::LPARAM lParam) {
    // Messages before WM_INITDIALOG (WM_SETFONT) have no object yet and are left alone.
    Dialog* object = ObjectOf(window, message, lParam);
    return object != nullptr ? object->Dispatch(window, message, wParam, lParam) : 0;
}

void Dialog::Link(win::HWND window) {
    handle = window;
    win::SetWindowLongPtrA(window, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(this));
    // An icon set before the window existed was only remembered; it is sent now.
    if (icon != nullptr) {
        SetIcon(icon);
    }
}

void Dialog::SetIcon(win::HICON iconHandle) {
    icon = iconHandle;
    if (handle != nullptr) {
        win::SendMessageA(handle, win::WM_SETICON, win::ICON_BIG,
                          reinterpret_cast<win::LPARAM>(icon));
    }
}

win::BOOL Dialog::Flash() {
    return Window::Flash(handle);
}

win::INT_PTR Dialog::Dispatch(win::HWND window, win::UINT message, win::WPARAM wParam,
                              win::LPARAM lParam) {
    const auto control = reinterpret_cast<win::HWND>(lParam);
    switch (message) {
        case win::WM_INITDIALOG:
            win::Ctl3dSubclassDlg(window, win::CTL3D_ALL);
            // Linking comes before OnInitDialog so that the handler can already use handle, and
            // messages it causes find the object.
            Link(window);
            return OnInitDialog();
        case win::WM_COMMAND:
            return OnCommand(win::LOWORD(wParam), win::HIWORD(wParam));
        case win::WM_HSCROLL:
        case win::WM_VSCROLL:
            // The bar moves first, so OnCommand can read the new position. Its second argument is
            // here the message's position word, not a notification code.
            OnScroll(control, win::LOWORD(wParam), win::HIWORD(wParam));
            return OnCommand(ControlId(control), win::HIWORD(wParam));
        case knob::kTurnedMessage:
            OnKnobScroll(control, win::LOWORD(wParam), win::HIWORD(wParam));
            return OnCommand(ControlId(control), win::HIWORD(wParam));
        case win::WM_CTLCOLOREDIT:
        case win::WM_CTLCOLORBTN:
        case win::WM_CTLCOLORSTATIC:
            // The system paints the control's background with the returned brush but does not take
            // it over; the destructor still deletes it.
            return BrushResult(OnControlColor(reinterpret_cast<win::HDC>(wParam)));
        case win::WM_CTLCOLORDLG:
            return BrushResult(OnDialogColor(reinterpret_cast<win::HDC>(wParam)));
        case win::WM_DRAWITEM:
            return OnDrawItem(reinterpret_cast<win::DRAWITEMSTRUCT*>(lParam));
        case win::WM_PAINT:
            return DispatchPaint(window);
        case win::WM_SYSCOMMAND:
            // The system uses the low four bits of the command itself, so a handler must mask them
            // off before comparing.
            return OnSysCommand(win::LOWORD(wParam));
        case win::WM_TIMER:
            return OnTimer(static_cast<unsigned>(wParam));
        case win::WM_ACTIVATE:
            return OnActivate(wParam, window);
        case win::WM_CLOSE:
            // Returning 1 suppresses the default processing, which would send a Cancel command;
            // whether the window goes is up to Close alone.
            Close();
            return 1;
        case win::WM_SYSCOLORCHANGE:
            win::Ctl3dColorChange();
            return 1;
        case win::WM_NCDESTROY:
            return 1;
        default:
            // List boxes and scroll bars keep the system colours: their colour messages, like
            // every other message, get the default dialog processing.
            return 0;
    }
}

win::INT_PTR Dialog::DispatchPaint(win::HWND window) {
    win::PAINTSTRUCT paint{};
    // BeginPaint and EndPaint must enclose OnPaint whatever it draws: BeginPaint marks the area as
    // painted, and without that WM_PAINT would keep coming.
    win::BeginPaint(window, &paint);
    const win::INT_PTR result = OnPaint(window, &paint);
    win::EndPaint(window, &paint);
    return result;
}

// ---- Defaults ----

win::INT_PTR Dialog::OnInitDialog() {
    return 0;
}

win::INT_PTR Dialog::OnCommand(int, int) {
    return 0;
}

win::HBRUSH Dialog::OnControlColor(win::HDC controlContext) {
    UseButtonColours(controlContext);
    return faceBrush;
}

win::HBRUSH Dialog::OnDialogColor(win::HDC dialogContext) {
    UseButtonColours(dialogContext);
    return backgroundBrush;
}

win::INT_PTR Dialog::OnDrawItem(win::DRAWITEMSTRUCT* item) {
    // Other owner-drawn types are reported as handled but get no drawing here.
    if (item != nullptr && item->CtlType == win::ODT_BUTTON) {
        DrawBitmap(backgroundBrush, item);
    }
    return 1;
}

win::INT_PTR Dialog::OnPaint(win::HWND window, win::PAINTSTRUCT* paint) {
    if (paint == nullptr) {
        return 0;
    }
    if (win::IsIconic(window) != win::FALSE) {
        PaintIconic(paint->hdc, *paint);
    } else if (win::GetDlgItem(window, kFirstPanelId) != nullptr) {
        PaintPanels(window, paint->hdc, *paint);
    }
    return 0;
}

// With the context's own pen and brush, as BeginPaint hands them out: a black outline around
// white, and the icon inside.
void Dialog::PaintIconic(win::HDC dc, const win::PAINTSTRUCT& paint) const {
    const win::RECT& area = paint.rcPaint;
    win::Rectangle(dc, area.left - 1, area.top - 1, area.right + 1, area.bottom + 1);
    win::DrawIcon(dc, 2, 2, icon);
}

win::INT_PTR Dialog::OnSysCommand(int) {
    return 0;
}

win::INT_PTR Dialog::OnTimer(unsigned) {
    return 0;
}

win::INT_PTR Dialog::OnActivate(win::WPARAM, win::HWND) {
    return 0;
}

win::INT_PTR Dialog::OnScroll(win::HWND scrollBar, int code, int position) {
    ScrollRange range{0, 0};
    win::GetScrollRange(scrollBar, win::SB_CTL, &range.minimum, &range.maximum);
    const int current = win::GetScrollPos(scrollBar, win::SB_CTL);
    // The steps are filled in beforehand, so a GetScrollSteps that sets only one leaves the other
    // at its default.
    ScrollSteps steps{kDefaultLineStep, kDefaultPageStep};
    GetScrollSteps(ControlId(scrollBar), steps.line, steps.page);
    const int next =
        NextScrollPosition(ScrollSense::ScrollBar, code, current, position, range, steps);
    // The bar only reports the user's action; without this call the thumb would spring back after
    // a drag.
    win::SetScrollPos(scrollBar, win::SB_CTL, next, win::TRUE);
    return 0;
}

win::INT_PTR Dialog::OnKnobScroll(win::HWND control, int code, int position) {
    const auto packed =
        static_cast<win::UINT_PTR>(win::SendMessageA(control, knob::kGetRangeMessage, 0, 0));
    // The minimum is in the low word and the maximum in the high word: 0x0064FFF6 gives -10 to
    // 100.
    const ScrollRange range{Signed16(packed), Signed16(packed >> 16)};
    const int value = static_cast<int>(win::SendMessageA(control, knob::kGetValueMessage, 0, 0));
    ScrollSteps steps{kDefaultLineStep, kDefaultPageStep};
    GetScrollSteps(ControlId(control), steps.line, steps.page);
    // HIWORD delivered the position as 0 to 65535; reading it as signed restores negative knob
    // values.
    const int given = Signed16(static_cast<win::UINT_PTR>(position));
    const int next = NextScrollPosition(ScrollSense::Knob, code, value, given, range, steps);
    win::SendMessageA(control, knob::kSetValueMessage,
                      static_cast<win::WPARAM>(static_cast<win::INT_PTR>(next)), 0);
    return 0;
}

void Dialog::GetScrollSteps(int, int& lineStep, int& pageStep) {
    lineStep = kDefaultLineStep;
    pageStep = kDefaultPageStep;
}

}  // namespace toolkit
