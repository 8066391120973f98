// Where the compiler reads scripts, headers and the files the script names. The build reads the
// disk; the fuzz target and tests give the files from memory.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace win::rc {

class SourceFiles {
  public:
    virtual ~SourceFiles() = default;
    // The whole file as bytes, or nothing when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) = 0;
};

class DiskFiles : public SourceFiles {
  public:
    std::optional<std::string> Read(const std::string& path) override;
};

class MemoryFiles : public SourceFiles {
  public:
    void Add(const std::string& path, std::string bytes) { files[path] = std::move(bytes); }
    std::optional<std::string> Read(const std::string& path) override;

  private:
    std::map<std::string, std::string> files;
};

// name as seen from directory: unchanged when absolute, else joined to directory.
std::string JoinPath(const std::string& directory, const std::string& name);

// The directory part of a path; empty for a bare file name.
std::string DirectoryOf(const std::string& path);

}  // namespace win::rc
