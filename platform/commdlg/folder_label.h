// The file dialog's folder as its label can show it.
#pragma once

#include <string>

#include "win/user.h"

namespace win::commdlg {

// folder, or when it is too wide for the label in the label's font, "/..." and as many of its
// last folders as fit (at least the last).
std::string FittedFolderText(HWND label, const std::string& folder);

}  // namespace win::commdlg
