/*
 * Turns a parsed dialog template into a live window with its controls, and obtains such templates
 * from a module's resources or from memory. BuildDialog picks the font first, because its base
 * units scale both the frame and the items, then creates the dialog hidden, registers a
 * DialogState for it, makes the items in template order, sends WM_INITDIALOG and shows the window
 * last. The registered state carries font, base units and default button id between these steps.
 * Messages sent on the way can run application code that destroys the dialog, so the state is
 * looked up again, or IsWindow asked, before the work goes on.
 */
#include "dialog/dialog_builder.h"

#include <algorithm>

#include "dialog/dialog_font.h"
#include "dialog/dialog_navigation.h"
#include "dialog/dialog_state.h"
#include "resource/module_registry.h"
#include "win/kernel.h"

namespace win::dialog {

namespace {

constexpr char kDialogClass[] = "#32770";
// How far a template in memory may reach: more than any template of 255 items can take.
constexpr std::size_t kMaxTemplateBytes = 0x40000;

// The flag records success only, so a failed registration is tried again for the next dialog.
void RegisterDialogClassOnce() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSA dialogClass{};
    dialogClass.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    dialogClass.lpfnWndProc = DefDlgProcA;
    // Room for the dialog manager's own window data, including the DWLP_DLGPROC slot that
    // BuildDialog fills.
    dialogClass.cbWndExtra = DLGWINDOWEXTRA;
    dialogClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    dialogClass.lpszClassName = kDialogClass;
    registered = RegisterClassA(&dialogClass) != 0;
}

std::string DialogClassName(const resource::DialogTemplate& dialogTemplate) {
    if (dialogTemplate.windowClass.IsNone()) {
        return kDialogClass;
    }
    return resource::ClassNameOf(dialogTemplate.windowClass);
}

HMENU TemplateMenu(const resource::NameOrOrdinal& menu, HINSTANCE instance) {
    if (menu.IsNone()) {
        return nullptr;
    }
    // A menu that fails to load also gives null: the dialog is then built without one, and its
    // frame is computed without a menu row.
    return LoadMenuA(instance, menu.isOrdinal ? MAKEINTRESOURCEA(menu.ordinal) : menu.text.c_str());
}

// The client area lies at the template's position, relative to the owner's client area unless
// the template asks for screen coordinates; the frame goes round it; the whole stays on screen.
RECT DialogWindowRect(const resource::DialogTemplate& dialogTemplate, SIZE baseUnits, HWND owner,
                      DWORD exStyle, bool hasMenu) {
    // Edges are converted rather than sizes. With base units 8 by 16, x = 10 and cx = 100 become
    // left 20 and right 220.
    RECT rect = DialogUnitsToPixels(
        RECT{dialogTemplate.x, dialogTemplate.y, dialogTemplate.x + dialogTemplate.cx,
             dialogTemplate.y + dialogTemplate.cy},
        baseUnits);
    const DWORD style = dialogTemplate.style;
    AdjustWindowRectEx(&rect, style, hasMenu ? TRUE : FALSE, exStyle);
    // A child is placed in its parent's client coordinates, so neither the owner's origin nor the
    // screen limits apply to it.
    if ((style & WS_CHILD) != 0) {
        return rect;
    }
    if ((style & DS_ABSALIGN) == 0 && owner != nullptr) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&rect, origin.x, origin.y);
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Centring replaces the position worked out so far: a width of 400 on a screen 1024 wide gives
    // left 312.
    if ((style & DS_CENTER) != 0) {
        OffsetRect(&rect, (screenWidth - width) / 2 - rect.left,
                   (screenHeight - height) / 2 - rect.top);
    }
    // The inner minimum pulls back what hangs over the right edge: left 700 with width 400 on 1024
    // becomes 624. The outer maximum wins for a dialog larger than the screen, so its top left
    // corner stays visible.
    const int x = std::max(0, std::min(static_cast<int>(rect.left), screenWidth - width));
    const int y = std::max(0, std::min(static_cast<int>(rect.top), screenHeight - height));
    OffsetRect(&rect, x - rect.left, y - rect.top);
    return rect;
}

// The result goes both to the frame computation and to CreateWindowExA; the two must agree or the
// client area comes out the wrong size.
DWORD DialogExStyle(const resource::DialogTemplate& dialogTemplate) {
    DWORD exStyle = dialogTemplate.exStyle;
    if ((dialogTemplate.style & DS_MODALFRAME) != 0) {
        exStyle |= WS_EX_DLGMODALFRAME;
    }
    if ((dialogTemplate.style & DS_SYSMODAL) != 0) {
        exStyle |= WS_EX_TOPMOST;
    }
    return exStyle;
}

// Makes one item; false when it could not be made (and the template does not allow that).
bool BuildItem(HWND dialog, const resource::DialogItemTemplate& item, HINSTANCE instance,
               bool mayFail) {
    DialogState* state = FindDialog(dialog);
    // Without a registered state there is no dialog left to fill, so this fails even when mayFail
    // is set.
    if (state == nullptr) {
        return false;
    }
    // Converting both edges makes items that touch in dialog units touch in pixels too.
    const RECT rect = DialogUnitsToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy},
                                          state->baseUnits);
    const std::string className = resource::ClassNameOf(item.windowClass);
    // A number for text names a resource (an SS_ICON item's icon): it reaches the control as a
    // MAKEINTRESOURCE name.
    const LPCSTR text =
        item.text.isOrdinal ? MAKEINTRESOURCEA(item.text.ordinal) : item.text.text.c_str();
    // Going through LONG sign-extends the id to pointer width: 0xFFFFFFFF becomes -1.
    const auto id = static_cast<LONG_PTR>(static_cast<LONG>(item.id));
    // The bytes still belong to the template; the control receives a bare pointer to them as its
    // creation parameter, or null when there are none.
    void* creationData =
        item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    // Copied out now, because creating the control may run code that destroys the dialog and its
    // state.
    const HFONT font = state->font;
    // WS_CHILD is forced whatever the template says, which also makes the menu argument count as
    // the control's id.
    const HWND control = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, className.c_str(),
                                         text, item.style | WS_CHILD, rect.left, rect.top,
                                         rect.right - rect.left, rect.bottom - rect.top, dialog,
                                         reinterpret_cast<HMENU>(id), instance, creationData);
    if (control == nullptr) {
        // DS_NOFAILCREATE excuses a missing control, not a dialog destroyed in the meantime.
        return mayFail && IsWindow(dialog) != FALSE;
    }
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Looked up afresh, since the window procedures run by the two calls above may have removed
    // the state. The first control reporting itself as default push button sets defaultId; later
    // ones find it taken.
    state = FindDialog(dialog);
    if (state != nullptr && state->defaultId == 0 &&
        (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) {
        state->defaultId = static_cast<int>(id);
    }
    return state != nullptr;
}

// WM_INITDIALOG, and the focus it asks for.
bool Initialise(HWND dialog, LPARAM param) {
    // The first tab stop is offered in wParam. A nonzero answer accepts the default focus; zero
    // means the procedure has set its own.
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT setFocus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (IsWindow(dialog) == FALSE) {
        return false;
    }
    if (setFocus != 0) {
        // Asked again instead of reusing first: the WM_INITDIALOG handler may have hidden,
        // disabled or destroyed that control.
        SetDialogFocus(dialog, GetNextDlgTabItem(dialog, nullptr, FALSE));
    }
    return IsWindow(dialog) != FALSE;
}

}  // namespace

HWND BuildDialog(const resource::DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner,
                 DLGPROC procedure, LPARAM param, HWND disabledOwner) {
    RegisterDialogClassOnce();
    const DialogFontChoice font = ChooseDialogFont(dialogTemplate.font);
    const DWORD exStyle = DialogExStyle(dialogTemplate);
    const HMENU menu = TemplateMenu(dialogTemplate.menu, instance);
    const RECT rect =
        DialogWindowRect(dialogTemplate, font.baseUnits, owner, exStyle, menu != nullptr);
    const std::string className = DialogClassName(dialogTemplate);
    // WS_VISIBLE is held back until the items exist and WM_INITDIALOG has run, so a half-built
    // dialog is not seen.
    const HWND dialog = CreateWindowExA(exStyle, className.c_str(), dialogTemplate.caption.c_str(),
                                        dialogTemplate.style & ~WS_VISIBLE, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, owner, menu,
                                        instance, nullptr);
    if (dialog == nullptr) {
        // No window exists to take over the font and menu, so they are released here. A stock font
        // is not owned and is left alone.
        if (font.owned) {
            DeleteObject(font.font);
        }
        DestroyMenu(menu);
        return nullptr;
    }
    DialogState state;
    state.font = font.font;
    state.ownsFont = font.owned;
    state.baseUnits = font.baseUnits;
    state.disabledOwner = disabledOwner;
    // Must precede the first item: BuildItem reads the font and base units from this state.
    AddDialog(dialog, state);
    // Attached only after creation, so the dialog procedure misses the creation messages but gets
    // WM_SETFONT and WM_INITDIALOG.
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if ((dialogTemplate.style & DS_SETFONT) != 0) {
        SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font.font), FALSE);
    }
    const bool mayFail = (dialogTemplate.style & DS_NOFAILCREATE) != 0;
    // Template order becomes child order, which is the order the Tab key follows.
    for (const resource::DialogItemTemplate& item : dialogTemplate.items) {
        if (!BuildItem(dialog, item, instance, mayFail)) {
            DestroyWindow(dialog);
            return nullptr;
        }
    }
    // Failure here means the window is already gone, so there is nothing to destroy.
    if (!Initialise(dialog, param)) {
        return nullptr;
    }
    const DialogState* built = FindDialog(dialog);
    // A dialog marked ended during WM_INITDIALOG may still have its window; it is kept hidden.
    if (built != nullptr && !built->ended && (dialogTemplate.style & WS_VISIBLE) != 0) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    // Showing the window sends messages too, so it may have been destroyed by now.
    return IsWindow(dialog) != FALSE ? dialog : nullptr;
}

std::optional<resource::DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name) {
    const auto bytes = resource::FindResourceBytes(instance, name, RT_DIALOG);
    if (!bytes) {
        return std::nullopt;
    }
    return resource::ParseDialogTemplate(*bytes);
}

std::optional<resource::DialogTemplate> ReadDialogTemplate(LPCDLGTEMPLATEA dialogTemplate) {
    if (dialogTemplate == nullptr) {
        return std::nullopt;
    }
    // The caller vouches for the template; it is read field by field and no further than it
    // says it goes.
    return resource::ParseDialogTemplate(
        std::span<const BYTE>(reinterpret_cast<const BYTE*>(dialogTemplate), kMaxTemplateBytes));
}

}  // namespace win::dialog
