// A dialog run modally: Show runs the windowing system's modal loop and returns when the dialog
// has ended, with the result given to EndDialog (always 0 through Close), or -1 when the dialog
// cannot be made. Program dialogs call Show at the end of their own constructors, so that
// constructing the object runs the dialog to its end; the caller then reads the results the
// handlers left and deletes the object.
#pragma once

#include "toolkit/dialog/dialog.h"

namespace toolkit {

class Window;

class ModalDialog : public Dialog {
  public:
    // The owner's window handle is read once, here; a null owner gives an ownerless dialog.
    ModalDialog(int templateNumber, Window* owner);
    ModalDialog(int templateNumber, Dialog* owner);
    // Ends a run still going; does nothing when the dialog has already ended.
    ~ModalDialog() override;

    win::INT_PTR Show() override;
    // Ends the modal run with 0, once: a second run of the object can no longer be ended so.
    void Close() override;
};

}  // namespace toolkit
