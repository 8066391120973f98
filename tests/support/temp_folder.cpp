/*
 * Gives each test a uniquely named folder that its destructor removes, and offers helpers that
 * read files whole or build paths into the source tree and the build.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace quorvel::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, which
    // afterwards holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();  // a test without its folder could only write where it must not
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    // A death test's child runs the static destructors too; the folder is its parent's.
    if (getpid() != owner) {
        return;
    }
    // The error_code overloads do not throw, which matters in a destructor. Owner rights are added
    // first, so a test may have taken them from the folder itself.
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative,
                                        const Bytes& bytes) const {
    const auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
}

Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // An iterator does not convert to a byte, so the braces select the constructor that takes a
    // range.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path SourceFile(const std::filesystem::path& relative) {
    // Without the variable, paths are taken from the current directory.
    const char* source = std::getenv("QUORVEL_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / relative;
}

std::filesystem::path ProgramFile(const std::string& name) {
    return std::filesystem::path(QUORVEL_PROGRAM_DIR) / name;
}

}  // namespace quorvel::testing
