// A check box of a dialog.
#pragma once

#include "toolkit/controls/dialog_item.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class CheckBox : public ToolkitObject {
  public:
    CheckBox(int itemId, const Dialog& dialog);
    ~CheckBox() override = default;

    // BST_CHECKED (1) or BST_UNCHECKED (0).
    void SetCheck(int state);
    int GetCheck();

  private:
    DialogItem item;
};

}  // namespace toolkit
