// One menu of the windowing system: a menu bar loaded from the program's resources (set on its
// owner when there is one), or, as a SystemMenu, the system menu of a window or dialog, whose
// changes stay with the owner after the object is gone. Items are always named by command id.
// Each operation returns the result of the call it makes; failures (a missing resource, an id
// the menu does not hold) come back as the calls' failure values and are not reported.
#pragma once

#include <cstdint>

#include "toolkit/core/toolkit_object.h"
#include "win/user.h"

namespace toolkit {

class Dialog;
class Window;

class Menu : public ToolkitObject {
  public:
    // A resource id of 0 takes the owner's system menu. Without an owner the object owns the
    // menu and destroys it; with one the menu belongs to the owner's window.
    Menu(int resourceId, Window* owner);
    Menu(int resourceId, Dialog* owner);
    ~Menu() override;

    // Checked for any non-zero flag.
    win::DWORD Check(int commandId, int flag);
    win::BOOL Enable(int commandId);
    // Greyed, so that the entry cannot be chosen.
    win::BOOL Disable(int commandId);
    win::BOOL AppendSeparator();
    // The text may hold "&" before the mnemonic letter and a tab before a shortcut text.
    win::BOOL Append(int commandId, const char* text);

    win::HMENU GetHandle() const { return handle; }

  private:
    Menu(int resourceId, win::HWND ownerWindow, bool hasOwner);

    win::HMENU handle = nullptr;
    std::int32_t owned;
};

// The owner's system menu, for adapting it; a short-lived view that owns nothing.
class SystemMenu : public Menu {
  public:
    explicit SystemMenu(Window* owner) : Menu(0, owner) {}
    explicit SystemMenu(Dialog* owner) : Menu(0, owner) {}
};

}  // namespace toolkit
