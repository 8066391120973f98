// A colour button of a dialog: its text, its colour and the three brushes it is drawn with.
// Setting the colour or the brushes asks for no repaint; the text and the resets repaint the
// whole button without erasing it first.
#pragma once

#include "toolkit/controls/dialog_item.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class Brush;

class ColorButton : public ToolkitObject {
  public:
    ColorButton(int itemId, const Dialog& dialog);
    ~ColorButton() override = default;

    win::BOOL Enable();
    win::BOOL Disable();
    win::HWND SetFocus();
    void SetText(const char* text);
    int GetText(char* buffer, int size);
    // Each component taken as 8 bits.
    void SetColor(int red, int green, int blue);
    void ResetColor();
    // The brushes stay the caller's and must outlive their use by the button.
    void SetBrushes(const Brush& first, const Brush& second, const Brush& third);
    void ResetBrushes();

  private:
    void SendBrushes(win::HBRUSH first, win::HBRUSH second, win::HBRUSH third);

    DialogItem item;
};

}  // namespace toolkit
