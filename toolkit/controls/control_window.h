// The window of a control that comes in two forms: attached to an item of a dialog, or created
// as a child window of a toolkit Window at run time. Every two-form operation branches on the
// form: the attached form reaches the item through the dialog, the created form its own window.
#pragma once

#include <cstdint>

#include "toolkit/controls/dialog_item.h"

namespace toolkit {

class Window;

// Where a created control goes in its parent's client area, in pixels.
struct ControlPlace {
    int x;
    int y;
    int width;
    int height;
};

class ControlWindow {
  public:
    // The attached form: no call to the windowing system.
    ControlWindow(int itemId, const Dialog& dialog);
    // The created form: a child of parent with itemId as its id; an empty window when the
    // creation fails, which every later call then leaves alone.
    ControlWindow(int itemId, const Window& parent, const char* className, win::DWORD style,
                  ControlPlace place, const char* text);

    bool Attached() const { return attached != 0; }
    const DialogItem& Item() const { return item; }
    // The created form's child window; empty in the attached form.
    win::HWND OwnWindow() const { return ownWindow; }
    // The item in the attached form, the own window in the created form.
    win::HWND Handle() const;

    win::BOOL SetText(const char* text) const;
    int GetText(char* buffer, int size) const;
    win::HWND SetFocus() const;
    win::BOOL Enable(bool enable) const;
    // Sends to the item or the own window.
    win::LRESULT Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const;
    // Destroys the created form's window, for the controls that own theirs.
    void DestroyOwnWindow();

  private:
    DialogItem item;
    win::HWND ownWindow = nullptr;
    std::int32_t attached;
};

}  // namespace toolkit
