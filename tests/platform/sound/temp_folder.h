// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace win::sound::testing {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-sound-XXXXXX");
        // mkdtemp replaces the six X's inside the string itself, so path can only be taken from
        // pattern after the call.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        path = pattern;
    }
    ~TempFolder() {
        // A death test's child exits through the static destructors too; the folder is its
        // parent's.
        if (getpid() != owner) {
            return;
        }
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    std::filesystem::path Write(const std::filesystem::path& relative,
                                const std::vector<std::uint8_t>& bytes) const {
        const auto file = path / relative;
        // Lets a relative path name subfolders that don't exist yet; folders already there are
        // left alone. Writing the same name again replaces the content.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }

  private:
    std::filesystem::path path;
    // Taken at construction, so a forked child inherits its parent's number and sees that it
    // differs from its own.
    pid_t owner = getpid();
};

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace win::sound::testing
