// A scroll-bar control of a dialog. The dialog itself moves it on the scroll codes (OnScroll).
#pragma once

#include "toolkit/controls/dialog_item.h"
#include "toolkit/core/toolkit_object.h"

namespace toolkit {

class ScrollBar : public ToolkitObject {
  public:
    ScrollBar(int itemId, const Dialog& dialog);
    ~ScrollBar() override = default;

    // Both redraw the bar.
    win::BOOL SetRange(int minimum, int maximum);
    // The position before.
    int SetPosition(int position);
    int GetPosition();

  private:
    DialogItem item;
};

}  // namespace toolkit
