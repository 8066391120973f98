// A text item: attached to a dialog item, or created as a "static" child of a window. Deleting
// the object leaves a created window in place; it lives on until its parent goes.
#pragma once

#include "toolkit/controls/control_window.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class StaticText : public ToolkitObject {
  public:
    StaticText(int itemId, const Dialog& dialog);
    StaticText(int itemId, const Window& parent, int x, int y, int width, int height,
               const char* text);
    ~StaticText() override = default;

    win::BOOL SetText(const char* text);
    // At most size - 1 characters and a terminator; the count copied.
    int GetText(char* buffer, int size);
    win::HWND GetWindowHandle() const { return control.Handle(); }

  private:
    bool Shows(const char* text);

    ControlWindow control;
};

}  // namespace toolkit
