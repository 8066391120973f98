/*
 * Addresses a control by dialog handle and id, and looks its window up anew for each call that
 * needs it, so no item handle is stored that could go stale. The helpers at the end pack signed
 * numbers into message parameters.
 */
#include "toolkit/controls/dialog_item.h"

#include "toolkit/dialog/dialog.h"

namespace toolkit {

namespace {

win::WORD Low16(int value) {
    // Going through unsigned keeps the low bits of a negative value: -1 gives 0xFFFF, and 70000
    // gives 4464.
    return static_cast<win::WORD>(static_cast<unsigned>(value) & 0xFFFFu);
}

}  // namespace

DialogItem::DialogItem(int id, const Dialog& dialog)
    : itemId(id), dialogWindow(dialog.GetWindowHandle()) {}

DialogItem::DialogItem(int id) : itemId(id), dialogWindow(nullptr) {}

win::HWND DialogItem::Window() const {
    return win::GetDlgItem(dialogWindow, itemId);
}

win::LRESULT DialogItem::Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const {
    return win::SendDlgItemMessageA(dialogWindow, itemId, message, wParam, lParam);
}

win::BOOL DialogItem::SetText(const char* text) const {
    return win::SetDlgItemTextA(dialogWindow, itemId, text);
}

int DialogItem::GetText(char* buffer, int size) const {
    return static_cast<int>(win::GetDlgItemTextA(dialogWindow, itemId, buffer, size));
}

win::HWND DialogItem::SetFocus() const {
    return win::SetFocus(Window());
}

win::BOOL DialogItem::Enable(bool enable) const {
    return win::EnableWindow(Window(), enable ? win::TRUE : win::FALSE);
}

win::BOOL DialogItem::Repaint() const {
    return win::InvalidateRect(Window(), nullptr, win::FALSE);
}

win::LPARAM PackedRange(int low, int high) {
    // A range of -10 to 10 packs as 0x000AFFF6; the receiver must read each half as signed to get
    // -10 back.
    return win::MAKELPARAM(Low16(low), Low16(high));
}

win::WPARAM SignedParam(int value) {
    // Widening through the signed INT_PTR first keeps the sign, so -1 fills the whole parameter
    // with ones.
    return static_cast<win::WPARAM>(static_cast<win::INT_PTR>(value));
}

}  // namespace toolkit
