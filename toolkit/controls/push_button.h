// A push button: attached to a dialog item, or created as a plain "button" child of a window,
// which the object owns and destroys.
#pragma once

#include "toolkit/controls/control_window.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class PushButton : public ToolkitObject {
  public:
    PushButton(int itemId, const Dialog& dialog);
    PushButton(int itemId, const Window& parent, int x, int y, int width, int height,
               const char* text);
    ~PushButton() override;

    win::BOOL Enable();
    win::BOOL Disable();
    win::HWND SetFocus();
    win::BOOL SetText(const char* text);
    // The count copied.
    int GetText(char* buffer, int size);

  private:
    ControlWindow control;
};

}  // namespace toolkit
