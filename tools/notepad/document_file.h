// What the editor asks of a document's file before and after the edit field reads or writes it:
// whether it is there and can be read, and what it holds. Names are Windows-1252, as the
// platform's file calls take them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace notepad {

enum class FileState { Readable, Missing, Unreadable };

struct FileProbe {
    FileState state;
    std::int64_t length;  // in bytes, when readable
};

FileProbe ProbeFile(const std::string& name);
bool FileExists(const std::string& name);
// The whole file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& name);

}  // namespace notepad
