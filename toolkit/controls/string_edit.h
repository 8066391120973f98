// An edit field: attached to a dialog item, or created as a multi-line "edit" child of a window
// with both scroll bars, which the object owns and destroys. Where an operation has no meaning
// in one form it does nothing there (LimitText when created; Resize and SetFont when attached).
#pragma once

#include "toolkit/controls/control_window.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class Font;

class StringEdit : public ToolkitObject {
  public:
    StringEdit(int itemId, const Dialog& dialog);
    StringEdit(int itemId, const Window& parent, int x, int y, int width, int height,
               const char* text);
    ~StringEdit() override;

    // Attached: replaces the whole text. Created: replaces the selection, so with nothing
    // selected it inserts at the caret.
    void SetText(const char* text);
    int GetText(char* buffer, int size);
    win::HWND SetFocus();
    void LimitText(int count);
    // Created: also scrolls the caret into view.
    void SetSelection(int start, int end);
    void GetSelection(win::DWORD& start, win::DWORD& end);
    void Resize(int width, int height);
    void SetFont(const Font& font);
    // 1 for an attached field, whatever it holds.
    int GetLineCount();
    win::HWND GetWindowHandle() const { return control.Handle(); }

  private:
    ControlWindow control;
};

}  // namespace toolkit
