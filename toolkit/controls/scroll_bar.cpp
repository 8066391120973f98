/*
 * Works through the platform's scroll functions with SB_CTL, which means the handle is the scroll
 * bar itself, not a window with standard bars; range and position live there.
 */
#include "toolkit/controls/scroll_bar.h"

namespace toolkit {

ScrollBar::ScrollBar(int itemId, const Dialog& dialog)
    : ToolkitObject(KindScrollBar), item(itemId, dialog) {}

win::BOOL ScrollBar::SetRange(int minimum, int maximum) {
    return win::SetScrollRange(item.Window(), win::SB_CTL, minimum, maximum, win::TRUE);
}

int ScrollBar::SetPosition(int position) {
    return win::SetScrollPos(item.Window(), win::SB_CTL, position, win::TRUE);
}

int ScrollBar::GetPosition() {
    return win::GetScrollPos(item.Window(), win::SB_CTL);
}

}  // namespace toolkit
