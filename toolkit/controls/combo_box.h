// A combo box of a dialog: its edit field's text and selection, and its list.
#pragma once

#include "toolkit/controls/dialog_item.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class ComboBox : public ToolkitObject {
  public:
    ComboBox(int itemId, const Dialog& dialog);
    ~ComboBox() override = default;

    win::BOOL SetText(const char* text);
    int GetText(char* buffer, int size);
    win::HWND SetFocus();
    void LimitText(int count);
    // Both go unchanged into CB_SETEDITSEL's wParam and lParam: the combo box takes the
    // selection from second alone, its start in the low word and its end in the high word.
    win::LRESULT SetEditSelection(int first, int second);
    void GetEditSelection(win::DWORD& start, win::DWORD& end);
    int GetCount();
    // The new item's index.
    int AddString(const char* text);

  private:
    DialogItem item;
};

}  // namespace toolkit
