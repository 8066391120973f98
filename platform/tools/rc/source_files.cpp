/*
 * Reads a file's bytes whole, from the disk or from a map in memory, and joins and splits paths
 * purely as text, with '/' as the separator.
 */
#include "tools/rc/source_files.h"

#include <fstream>
#include <iterator>

namespace win::rc {

std::optional<std::string> DiskFiles::Read(const std::string& path) {
    // Binary mode keeps line ends untranslated, so offsets inside icons and bitmaps still hold.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> MemoryFiles::Read(const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    // An empty directory adds no slash: "a.ico" must not become the absolute "/a.ico".
    if (directory.empty() || (!name.empty() && name.front() == '/')) {
        return name;
    }
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace win::rc
