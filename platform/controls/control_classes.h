// The window procedures of the standard control classes, registered as global system classes
// the first time any class is looked up.
#pragma once

#include "win/user.h"

namespace win::controls {

LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The class of a combo box's drop-down list: a list box that is a pop-up window of its own.
inline constexpr const char* kComboListClass = "ComboLBox";

}  // namespace win::controls
