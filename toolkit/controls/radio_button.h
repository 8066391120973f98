// A radio button of a dialog; the program checks and unchecks its plain radio buttons itself.
#pragma once

#include "toolkit/controls/dialog_item.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class RadioButton : public ToolkitObject {
  public:
    RadioButton(int itemId, const Dialog& dialog);
    ~RadioButton() override = default;

    // BST_CHECKED (1) or BST_UNCHECKED (0).
    void SetCheck(int state);
    int GetCheck();

  private:
    DialogItem item;
};

}  // namespace toolkit
