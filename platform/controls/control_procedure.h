// The window procedure of every standard control class: the control object is made at
// WM_NCCREATE, kept in the window's extra bytes, handed every message, and freed after
// WM_NCDESTROY once no handler of it is still running.
#pragma once

#include <new>

#include "controls/control_base.h"

namespace win::controls {

constexpr int kControlExtraBytes = sizeof(void*);

void AttachControl(HWND window, ControlBase* control);
void DetachControl(HWND window);
// The object kept in a window of a control class (its procedure's own window), unchecked.
ControlBase* StoredControl(HWND window);

template <typename Control>
LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE && StoredControl(window) == nullptr) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (creation == nullptr) {
            return FALSE;
        }
        Control* made = new (std::nothrow) Control(window, *creation);
        if (made == nullptr) {
            return FALSE;
        }
        AttachControl(window, made);
    }
    ControlBase* control = StoredControl(window);
    if (control == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ++control->depth;
    const LRESULT result = control->Handle(message, wParam, lParam);
    --control->depth;
    if (message == WM_NCDESTROY) {
        DetachControl(window);
        control->windowGone = true;
    }
    if (control->windowGone && control->depth == 0) {
        delete control;
    }
    return result;
}

}  // namespace win::controls
