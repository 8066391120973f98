// The entries LB_DIR and CB_DIR list: the files (and, when asked, the folders as "[name]") that
// match a pattern such as "*.txt" or "/data/log/*.log", in Windows-1252, sorted.
#pragma once

#include <string>
#include <vector>

#include "win/base.h"

namespace win::controls {

// attributes: DDL_DIRECTORY adds folders, DDL_EXCLUSIVE leaves the files out. Names that have no
// Windows-1252 form are left out: they could not be opened again by what they would show.
std::vector<std::string> ListDirectory(const char* pattern, UINT attributes);

}  // namespace win::controls
