#include "toolkit/dialog/modeless_dialog.h"

#include "toolkit/application/application.h"
#include "toolkit/dialog/window_handle_of.h"

namespace toolkit {

ModelessDialog::ModelessDialog(int templateNumber, Window* owner)
    : Dialog(templateNumber, WindowHandleOf(owner)) {}

ModelessDialog::ModelessDialog(int templateNumber, Dialog* owner)
    : Dialog(templateNumber, WindowHandleOf(owner)) {}

// A derived class closes the window in its own destructor. One still there now (never closed, or
// shown again after Close) must not outlive the object it is linked to.
ModelessDialog::~ModelessDialog() {
    const win::HWND window = GetWindowHandle();
    if (window != nullptr && win::IsWindow(window) != win::FALSE) {
        win::DestroyWindow(window);
    }
}

win::INT_PTR ModelessDialog::Show() {
    // One window at a time: a second one would be linked to the object as well and outlive it.
    const win::HWND shown = GetWindowHandle();
    if (shown != nullptr && win::IsWindow(shown) != win::FALSE) {
        return reinterpret_cast<win::INT_PTR>(shown);
    }
    const win::HWND created = win::CreateDialogParamA(
        Application::Instance(), win::MAKEINTRESOURCEA(TemplateId()), OwnerHandle(),
        &Dialog::DialogProcedure, reinterpret_cast<win::LPARAM>(this));
    return reinterpret_cast<win::INT_PTR>(created);
}

void ModelessDialog::Close() {
    if (MarkClosed() && GetWindowHandle() != nullptr) {
        win::DestroyWindow(GetWindowHandle());
    }
}

win::INT_PTR ModelessDialog::OnActivate(win::WPARAM state, win::HWND window) {
    // The low word says active or not; the high word only whether the dialog is minimised, so a
    // minimised dialog being deactivated lets go as well. Another dialog may have registered
    // itself in the meantime: only the dialog's own registration is taken away.
    if (win::LOWORD(state) != win::WA_INACTIVE) {
        Application::SetActiveModelessDialog(window);
    } else if (Application::ActiveModelessDialog() == window) {
        Application::SetActiveModelessDialog(nullptr);
    }
    return 0;
}

}  // namespace toolkit
