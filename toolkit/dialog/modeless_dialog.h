// A dialog that stays open beside the other windows: Show creates it (visible at once when its
// template says so) and returns its window handle. While it is the active window it is the
// application's active modeless dialog, which the message loop hands keyboard messages to (Tab
// and arrow navigation, Enter, Esc, mnemonics).
//
// A class derived from it closes the window in its own destructor, while its handlers still
// exist; the destructor here destroys a window that is still there, so that no window is left
// linked to a deleted object.
#pragma once

#include "toolkit/dialog/dialog.h"

namespace toolkit {

class Window;

class ModelessDialog : public Dialog {
  public:
    ModelessDialog(int templateNumber, Window* owner);
    ModelessDialog(int templateNumber, Dialog* owner);
    ~ModelessDialog() override;

    // The new window's handle, or 0 when it cannot be made; while the window is there, that
    // window's handle again.
    win::INT_PTR Show() override;
    // Destroys the window, once; the object stays until its owner deletes it.
    void Close() override;

  protected:
    // Registers the dialog as the active modeless dialog while it is active and lets go of the
    // registration when it is deactivated.
    win::INT_PTR OnActivate(win::WPARAM state, win::HWND window) override;
};

}  // namespace toolkit
