// One item of a dialog, named by its id: the address every attached control keeps (the item id
// and the dialog's window handle, read when the control is made) and the calls through which
// it reaches the item. The control objects are thin handles on such an item; none of them owns
// it.
#pragma once

#include <cstdint>

#include "win/user.h"

namespace toolkit {

class Dialog;

class DialogItem {
  public:
    // The dialog's window must exist: controls are made in OnInitDialog or later.
    DialogItem(int itemId, const Dialog& dialog);
    // An item of no dialog, for a control that makes its own child window with that id.
    explicit DialogItem(int itemId);

    int Id() const { return itemId; }
    win::HWND DialogWindow() const { return dialogWindow; }
    win::HWND Window() const;

    win::LRESULT Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const;
    win::BOOL SetText(const char* text) const;
    // At most size - 1 characters and a terminator; the count copied.
    int GetText(char* buffer, int size) const;
    win::HWND SetFocus() const;
    win::BOOL Enable(bool enable) const;
    // The whole item is repainted, its background not erased first.
    win::BOOL Repaint() const;

  private:
    std::int32_t itemId;
    win::HWND dialogWindow;
};

// A value range in one message parameter: the low value in the low 16 bits, the high value in
// the high 16 bits, each cut to 16 bits.
win::LPARAM PackedRange(int low, int high);

// A signed value as a message's wParam.
win::WPARAM SignedParam(int value);

}  // namespace toolkit
