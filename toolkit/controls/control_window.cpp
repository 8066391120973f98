/*
 * Gives a control one set of operations over two forms, chosen once by the constructor and never
 * changed afterwards. The attached form goes through its DialogItem, the created form through the
 * window handle kept here. Destruction of a created window happens only through DestroyOwnWindow,
 * as the class has no destructor that does it.
 */
#include "toolkit/controls/control_window.h"

#include "toolkit/application/application.h"
#include "toolkit/window/window.h"

namespace toolkit {

ControlWindow::ControlWindow(int itemId, const Dialog& dialog)
    : item(itemId, dialog), attached(1) {}

ControlWindow::ControlWindow(int itemId, const Window& parent, const char* className,
                             win::DWORD style, ControlPlace place, const char* text)
    : item(itemId), attached(0) {
    // For a child window the menu parameter carries the child's id, widened to pointer size first.
    // The instance comes from the Application, so that object must be constructed before any
    // created control.
    ownWindow = win::CreateWindowExA(
        0, className, text, style, place.x, place.y, place.width, place.height,
        parent.GetWindowHandle(), reinterpret_cast<win::HMENU>(static_cast<win::INT_PTR>(itemId)),
        Application::Instance(), nullptr);
}

win::HWND ControlWindow::Handle() const {
    // The attached form looks its window up on each call; the created form returns the stored
    // handle.
    return Attached() ? item.Window() : ownWindow;
}

win::BOOL ControlWindow::SetText(const char* text) const {
    return Attached() ? item.SetText(text) : win::SetWindowTextA(ownWindow, text);
}

int ControlWindow::GetText(char* buffer, int size) const {
    return Attached() ? item.GetText(buffer, size) : win::GetWindowTextA(ownWindow, buffer, size);
}

win::HWND ControlWindow::SetFocus() const {
    return win::SetFocus(Handle());
}

win::BOOL ControlWindow::Enable(bool enable) const {
    return win::EnableWindow(Handle(), enable ? win::TRUE : win::FALSE);
}

win::LRESULT ControlWindow::Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const {
    return Attached() ? item.Send(message, wParam, lParam)
                      : win::SendMessageA(ownWindow, message, wParam, lParam);
}

void ControlWindow::DestroyOwnWindow() {
    // Clearing the handle afterwards makes a second call do nothing, and an attached item is left
    // to its dialog.
    if (!Attached() && ownWindow != nullptr) {
        win::DestroyWindow(ownWindow);
        ownWindow = nullptr;
    }
}

}  // namespace toolkit
