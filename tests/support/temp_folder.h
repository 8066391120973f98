// A folder of its own for one test, removed with everything in it when the test ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::testing {

using Bytes = std::vector<std::uint8_t>;

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // The path of a file in the folder, as text.
    std::string File(const std::string& name) const { return (path / name).string(); }

    // Writes bytes to a file in the folder, making the folders on its way, and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, const Bytes& bytes) const;

  private:
    std::filesystem::path path;
    pid_t owner = getpid();
};

// The whole content of a file; empty when it cannot be read.
Bytes ReadBytes(const std::filesystem::path& file);
std::string ReadFileBytes(const std::filesystem::path& file);

// A file of the project's source tree (QUORVEL_SOURCE_DIR, which CTest sets for every test).
std::filesystem::path SourceFile(const std::filesystem::path& relative);

// A program of the project's build, by name.
std::filesystem::path ProgramFile(const std::string& name);

}  // namespace quorvel::testing
