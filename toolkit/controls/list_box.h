// A list of lines: attached to a dialog item, or created as a "listbox" child of a window with
// both scroll bars, which stays when the object is deleted (it goes with its parent). Where an
// operation has no meaning in one form it does nothing there: reading the selection of a
// created list (GetSelection gives 0), and the font and focus of an attached one.
#pragma once

#include "toolkit/controls/control_window.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class Font;

class ListBox : public ToolkitObject {
  public:
    ListBox(int itemId, const Dialog& dialog);
    ListBox(int itemId, const Window& parent, int x, int y, int width, int height,
            const char* text);
    ~ListBox() override = default;

    // The new line's index.
    int AddString(const char* text);
    // The selected line's index, -1 (LB_ERR) when none.
    int GetSelection();
    // The selected line, at most size - 1 characters and a terminator, and its length; an empty
    // text and -1 when nothing is selected.
    int GetSelectedText(char* buffer, int size);
    void SetFont(const Font& font);
    win::HWND SetFocus();
    win::HWND GetWindowHandle() const { return control.Handle(); }

  private:
    ControlWindow control;
};

}  // namespace toolkit
