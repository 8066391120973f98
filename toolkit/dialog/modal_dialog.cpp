/*
 * Runs a template dialog through the system's modal loop, handing over the object as the creation
 * parameter so that the shared dialog procedure can link the two.
 */
#include "toolkit/dialog/modal_dialog.h"

#include "toolkit/application/application.h"
#include "toolkit/dialog/window_handle_of.h"

namespace toolkit {

ModalDialog::ModalDialog(int templateNumber, Window* owner)
    : Dialog(templateNumber, WindowHandleOf(owner)) {}

ModalDialog::ModalDialog(int templateNumber, Dialog* owner)
    : Dialog(templateNumber, WindowHandleOf(owner)) {}

ModalDialog::~ModalDialog() {
    if (GetWindowHandle() != nullptr) {
        ModalDialog::Close();
    }
}

win::INT_PTR ModalDialog::Show() {
    return win::DialogBoxParamA(Application::Instance(), win::MAKEINTRESOURCEA(TemplateId()),
                                OwnerHandle(), &Dialog::DialogProcedure,
                                reinterpret_cast<win::LPARAM>(this));
}

void ModalDialog::Close() {
    // The window handle stays set after the run has ended, so this flag, not the handle, keeps the
    // destructor from ending the dialog again.
    if (MarkClosed()) {
        win::EndDialog(GetWindowHandle(), 0);
    }
}

}  // namespace toolkit
