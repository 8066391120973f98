// The document of a print job on disk while it is drawn. For a file port it is a hidden file
// beside the one asked for, which takes that name only when the document is complete; for the
// spooler a file with no name at all, read back when the document is sent. Either way a job
// that is cancelled or fails leaves nothing behind.
#pragma once

#include <filesystem>
#include <memory>
#include <span>

namespace win::print {

class SpoolFile {
  public:
    // Nothing when the file cannot be made there (a missing or read-only folder, a target that
    // is a folder or may not be written).
    static std::unique_ptr<SpoolFile> Beside(const std::filesystem::path& target);
    static std::unique_ptr<SpoolFile> Unnamed();
    ~SpoolFile();

    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    bool Write(std::span<const unsigned char> bytes);
    // Reads from the start on, chunk by chunk: the count read, 0 at the end, -1 on an error.
    long Read(std::span<unsigned char> chunk);
    bool Rewind();
    // The hidden file becomes the target, with the permissions of a newly made file.
    bool Commit();
    long long Size() const { return written; }

  private:
    SpoolFile(int descriptor, std::filesystem::path hidden, std::filesystem::path target);

    int descriptor;
    std::filesystem::path hidden;  // empty for an unnamed file, and once committed
    std::filesystem::path target;
    long long written = 0;
};

}  // namespace win::print
