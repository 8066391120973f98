// The file types a file dialog offers: the caller's list of descriptions and patterns, and the
// custom pair before them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/base.h"

namespace win::commdlg {

struct FileFilter {
    std::string description;
    std::string patterns;  // one or more patterns between ';', such as "*.txt;*.log"
};

// The pairs of a list of zero-terminated texts ended by an empty one; a description with no
// pattern after it ends the list too. Null: no pairs.
std::vector<FileFilter> ReadFilterList(LPCSTR list);

// The custom pair in a buffer of size bytes; nothing (an empty description) when the buffer is
// null or holds no description.
FileFilter ReadCustomFilter(LPCSTR buffer, DWORD size);
// Writes pattern as the custom pair's pattern after its description, cut to fit size bytes with
// the closing empty text; does nothing when the description leaves no room.
void WriteCustomPattern(LPSTR buffer, DWORD size, std::string_view pattern);

// The patterns of "*.txt;*.log" one by one, blanks around them dropped; "*" for none.
std::vector<std::string> SplitPatterns(std::string_view patterns);

}  // namespace win::commdlg
