// The file dialog's view of the disk: absolute Windows-1252 paths (file_path.h) looked up in any
// letter case, folders listed, a new file tried out, the working directory. Names starting with
// a dot are hidden files on this platform and are not listed; they can still be typed.
#pragma once

#include <string>
#include <vector>

namespace win::commdlg {

enum class EntryKind {
    File,      // an existing entry that is no folder
    Folder,    // an existing folder
    Missing,   // nothing of that name, in a folder that exists
    NoFolder,  // a folder on the way is missing
};

struct DiskEntry {
    EntryKind kind;
    // The path with every existing part spelled as on the disk; the missing last part as given.
    std::string path;
};

DiskEntry LookUpEntry(const std::string& path);

// The files of folder that match one of the patterns, sorted without regard to case.
std::vector<std::string> ListFiles(const std::string& folder,
                                   const std::vector<std::string>& patterns);
// The names of the folders in folder, sorted without regard to case.
std::vector<std::string> ListSubfolders(const std::string& folder);

enum class CreateResult { Created, NoFolder, Refused };
// Creates the file that does not exist yet and removes it again, to learn whether it can be made.
CreateResult TryCreating(const std::string& path);

// The working directory; "/" when it cannot be read or spelled in the code page.
std::string WorkingFolder();
bool SetWorkingFolder(const std::string& folder);

}  // namespace win::commdlg
