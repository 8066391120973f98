// The file dialog's names as texts: what a user types made into the platform's form, joined to
// the dialog's folder, and cut into folder, name and extension. Windows-1252 throughout; nothing
// here looks at the disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win::commdlg {

// The text without the blanks before and after it.
std::string_view Trimmed(std::string_view text);

// '\' becomes '/'; a leading drive letter ("C:") goes, and what follows it counts from the root
// when it starts with a separator, else from the dialog's folder.
std::string PlatformName(std::string_view typed);

// Whether the last part of the name is a pattern ('*' or '?').
bool HasWildcard(std::string_view name);

// The absolute path that name (in the platform's form) names from folder (absolute): "." and
// ".." resolved ("/.." is "/"), one '/' between parts, none at the end unless it is the root.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folders from the root down to folder (absolute), each as an absolute path: "/" first.
std::vector<std::string> FolderChain(std::string_view folder);

// Where the last part of path starts.
std::size_t NameOffset(std::string_view path);
// The folder part of an absolute path: "/" for a name in the root.
std::string FolderOf(std::string_view path);
// Where the extension of the last part starts (after its last dot): path.size() when it has
// none, 0 when it ends in a dot. A leading dot marks a hidden name, not an extension.
std::size_t ExtensionOffset(std::string_view path);

}  // namespace win::commdlg
