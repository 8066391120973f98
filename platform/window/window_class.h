// A registered window class, and the registry that finds classes by name or atom.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/user.h"

namespace win::window {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int windowExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    // The menu named by text, or by number when menuNameText is empty and menuNameId is not 0.
    std::string menuNameText;
    WORD menuNameId = 0;
    std::vector<BYTE> extraBytes;
    // Windows of the class alive now; the class cannot be unregistered while there are any.
    int windowCount = 0;

    LPCSTR MenuName() const;
};

class ClassRegistry {
  public:
    // Null when the name or atom is taken for the instance (or globally), or the class is bad.
    WindowClass* Register(const WNDCLASSA& description);
    // Local classes of the instance first, then the global ones. name may be an atom.
    WindowClass* Find(LPCSTR name, HINSTANCE instance) const;
    bool Unregister(LPCSTR name, HINSTANCE instance);

  private:
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
};

ClassRegistry& Classes();

}  // namespace win::window
